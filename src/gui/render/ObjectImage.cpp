/*
 * Builds the task list's picture of an object by passing the catalogue's image through a chain of
 * steps: cut, mirror, turn, fit and, for kind 0, outline. Each step hands a shared image to the
 * next. A missing source or a picture that cannot be fitted ends the chain with an empty
 * ObjectImage, so callers must check `image`.
 */
#include "gui/render/ObjectImage.h"

#include "core/ObjsDataReader.h"
#include "gui/app/ImageHelpers.h"
#include "gui/render/Contour.h"
#include "gui/render/ContourParams.h"
#include "logic/ImageTaskItem.h"
#include "logic/RepresentationType.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

#include <cmath>

namespace vantr::game::gui {

namespace {

using Image = std::shared_ptr<Vorn::MemoryImage>;

Image blank(int width, int height)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(width, height);
    return image;
}

// The first frame of an animated picture, else the picture itself.
Image first_frame(const Image& image)
{
    // Without animation data, or with a single frame, the very image passed in is returned rather
    // than a copy, so the result may still be shared with the catalogue.
    const auto animation = lumora::skin()->animation_data(*image);
    if (!animation || animation->frame_count() <= 1)
        return image;
    const math::Box2<int> box = animation->frame(0).rect;
    Image frame = blank(box.right - box.left, box.bottom - box.top);
    Vorn::Graphics(frame.get()).DrawImage(*image, 0, 0, Vorn::Rect(box.left, box.top, box.right - box.left,
                                                                   box.bottom - box.top));
    return frame;
}

Image turned(const Image& source, float angle)
{
    const float w = float(source->GetWidth());
    const float h = float(source->GetHeight());
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The size is the bounding box of the turned rectangle, plus one pixel because int() cuts the
    // fraction. A 100x50 source turned by a quarter gives 51x101.
    const int width = int(std::fabs(w * c) + std::fabs(h * s)) + 1;
    const int height = int(std::fabs(h * c) + std::fabs(w * s)) + 1;
    Image result = blank(width, height);
    // Centres coincide: the source's centre goes to the new image's centre.
    Vorn::Graphics(result.get())
        .DrawImageRotatedF(*source, (float(width) - w) / 2.0f, (float(height) - h) / 2.0f, angle, w / 2.0f,
                           h / 2.0f);
    return result;
}

// Scales up as well as down, keeping the proportions; gives null when either the source or the box
// has no area.
Image fitted(const Image& source, const math::Dimensions2<int>& box)
{
    const int source_width = source->GetWidth();
    const int source_height = source->GetHeight();
    if (source_width <= 0 || source_height <= 0 || box.width <= 0 || box.height <= 0)
        return nullptr;
    // Fills the box's height first, then shrinks by the width if that is too wide. A 200x100
    // source in a 50x50 box first gets 100x50, then height 50 * 50 / 100 = 25, so 50x25.
    int width = source_width * box.height / source_height;
    int height = box.height;
    if (width > box.width) {
        height = box.width * box.height / width;
        width = box.width;
    }
    // Integer division can bring a very long, thin picture down to zero: 2x300 in a 50x50 box
    // gives width 2 * 50 / 300 = 0.
    if (width <= 0 || height <= 0)
        return nullptr;
    Image result = blank(width, height);
    Vorn::Graphics(result.get())
        .DrawImageStretched(*source, Vorn::Rect(0, 0, width, height), Vorn::Rect(0, 0, source_width, source_height));
    return result;
}

} // namespace

ObjectImage make_object_image(core::ObjsDataReader& reader, const logic::ImageTaskItem& presentation, int kind,
                              const math::Dimensions2<int>& size, const ContourParams& params)
{
    Image source = kind == 0 ? reader.obj_image(presentation.presentation_name, false)
                             : reader.image_representation(presentation.presentation_name,
                                                           logic::RepresentationType(kind), false);
    if (!source)
        return {};
    if (kind == 0)
        source = first_frame(source);
    // Mirroring comes before turning, as the other order would reverse the direction of the turn.
    // It follows the frame cut because the frame's box is measured on the unmirrored sheet.
    if (presentation.mirror_x || presentation.mirror_y) {
        source = std::make_shared<Vorn::MemoryImage>(*source);  // the catalogue's picture stays as it is
        flip_image(*source, presentation.mirror_x, presentation.mirror_y);
    }
    if (presentation.angle != 0.0f)
        source = turned(source, presentation.angle);
    // The outline needs room on both sides: a size of 100x80 with width 4 leaves 92x72 for the
    // object. A size no larger than twice the width leaves nothing, and the result is empty.
    const int outline = kind == 0 ? params.width : 0;
    const Image picture = fitted(source, {size.width - 2 * outline, size.height - 2 * outline});
    if (!picture)
        return {};
    if (kind != 0)
        return {picture, nullptr, {}};
    const Image contour = create_contour(*picture, {0, 0, picture->GetWidth(), picture->GetHeight()}, 0.0f, params,
                                         params.width, params.alpha_0, params.alpha_1, params.smooth);
    return {contour, picture, {params.width, params.width}};
}

} // namespace vantr::game::gui
