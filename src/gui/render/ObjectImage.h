#pragma once

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::core {
class ObjsDataReader;
}

namespace vantr::game::logic {
struct ImageTaskItem;
}

namespace vantr::game::gui {

struct ContourParams;

// An object's picture as the task list shows it: the element image and,
// for an outline, the fitted object itself as a second image drawn at
// `offset` inside it.
struct ObjectImage
{
    std::shared_ptr<Vorn::MemoryImage> image;
    std::shared_ptr<Vorn::MemoryImage> second_image;
    math::Point2<int> offset;
};

// The presentation's picture mirrored, turned and fitted into `size`:
// kind 0 the object's own picture inside its outline (`size` less twice
// the outline's width), 1 its icon, 2 its part. No image when the
// catalogue has no picture.
ObjectImage make_object_image(core::ObjsDataReader& reader, const logic::ImageTaskItem& presentation, int kind,
                              const math::Dimensions2<int>& size, const ContourParams& params);

} // namespace vantr::game::gui
