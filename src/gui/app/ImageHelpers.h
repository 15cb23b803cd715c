#pragma once

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"
#include "lumora/gui/AnimationFrame.h"

#include <memory>
#include <string>

namespace Vorn {
class Color;
class Font;
class Graphics;
class Image;
class MemoryImage;
class Rect;
}

namespace vantr::game::gui {

// Draws on a copy of the context, clipped to the rectangle.
void draw_image(const Vorn::Graphics& graphics, const Vorn::Rect& clip, Vorn::Image& image,
                const math::Point2<float>& point);
void draw_string(const Vorn::Graphics& graphics, const std::wstring& text, const math::Point2<int>& point,
                 Vorn::Font* font, const Vorn::Color& color, const Vorn::Rect& clip);
// Mirrors the pixels in place; both at once is a half turn.
void flip_image(Vorn::MemoryImage& image, bool horizontal, bool vertical);
// A stretchable frame: a box the rectangle's size made of the image's four
// corners. Nothing when the image is smaller than the rectangle.
void draw_image_corners(Vorn::Graphics& graphics, Vorn::Image& image, const Vorn::Rect& rectangle);
// One line of text rendered into a new image of (text width + 20, font height).
std::shared_ptr<Vorn::MemoryImage> text_image(Vorn::Font* font, const std::wstring& text, const Vorn::Color& color);
// A random point just outside the 1024 x 768 screen, on its top, right or
// bottom edge (never the left one), for something of that size to enter from.
math::Point2<float> border_entry_point(const math::Dimensions2<int>& size);
// The frame record of a whole picture of that size: no offset, the box from
// the origin.
lumora::AnimationFrame rect_at_origin(const math::Dimensions2<int>& size);

} // namespace vantr::game::gui
