#pragma once

#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Color;
class Font;
class Graphics;
class Image;
class MemoryImage;
}

namespace vantr::lumora {
class TextSpot;
}

// Texts laid out and rendered into images for the panels, and drawing with
// an alpha. Sizes are pixels.
namespace vantr::game::lib {

// A text laid out at `width` with centred lines; its size becomes the
// widest line and the total height. Without `break_words` a word wider
// than the width overhangs it on a line of its own.
std::shared_ptr<lumora::TextSpot> make_text_spot(const std::wstring& text, Vorn::Font* font, const Vorn::Color& color,
                                                 int width, bool break_words);
// The laid-out text in a cleared image two pixels wider than the text.
std::shared_ptr<Vorn::MemoryImage> render_text(const std::wstring& text, Vorn::Font* font, const Vorn::Color& color,
                                               int width, bool break_words);
// One such image per line of the laid-out text, in order.
std::vector<std::shared_ptr<Vorn::MemoryImage>> render_text_lines(const std::wstring& text, Vorn::Font* font,
                                                                  const Vorn::Color& color, int width,
                                                                  bool break_words);
// Black of `alpha` over the box; the context keeps its colour.
void fill_rect_alpha(Vorn::Graphics& graphics, const math::Box2<int>& box, int alpha);
// The image at the point, its alpha scaled by `alpha`; the context keeps
// its colour and colourising.
void draw_image_alpha(Vorn::Graphics& graphics, Vorn::Image& image, const math::Point2<int>& at, int alpha);

} // namespace vantr::game::lib
