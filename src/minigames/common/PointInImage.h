#pragma once

#include "vantr/Point2.h"

namespace Vorn {
class Image;
}

namespace vantr::minigames {

// Whether the pixel lies on the image; negative coordinates never do.
bool point_in_image(const math::Point2<int>& point, const Vorn::Image& image);

} // namespace vantr::minigames
