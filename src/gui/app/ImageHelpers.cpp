/*
 * Draws clipped pictures and text, mirrors pixels in place, renders text into images and works out
 * entry points. The functions keep no state of their own between calls. The clipped drawing
 * changes a local Graphics copy, so the caller's clip, font and colour stay as they were.
 */
#include "gui/app/ImageHelpers.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "platform/system/Rand.h"
#include "lumora/gui/StringSpot.h"

#include <algorithm>
#include <array>

namespace vantr::game::gui {

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

} // namespace

void draw_image(const Vorn::Graphics& graphics, const Vorn::Rect& clip, Vorn::Image& image,
                const math::Point2<float>& point)
{
    Vorn::Graphics g(graphics);
    g.IntersectClipRect(clip);
    g.DrawImageF(image, point.x, point.y);
}

void draw_string(const Vorn::Graphics& graphics, const std::wstring& text, const math::Point2<int>& point,
                 Vorn::Font* font, const Vorn::Color& color, const Vorn::Rect& clip)
{
    Vorn::Graphics g(graphics);
    g.IntersectClipRect(clip);
    g.SetFont(font);
    g.SetColor(color);
    g.DrawString(text, point.x, point.y);
}

// Rows are taken as packed, width pixels each, with no padding between them. An image without bits
// or with an empty side is left untouched.
void flip_image(Vorn::MemoryImage& image, bool horizontal, bool vertical)
{
    if (!horizontal && !vertical)
        return;
    uint32_t* bits = image.GetBits();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (!bits || width <= 0 || height <= 0)
        return;
    if (horizontal) {
        for (int y = 0; y < height; ++y)
            std::reverse(bits + y * width, bits + (y + 1) * width);
    }
    if (vertical) {
        // Half the height is enough, because each swap settles two rows. With 5 rows, 0 trades
        // with 4 and 1 with 3, and row 2 stays.
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(bits + y * width, bits + (y + 1) * width, bits + (height - 1 - y) * width);
    }
    // The pixels were written behind the image's back, so it has to be told after the last write.
    image.BitsChanged();
}

void draw_image_corners(Vorn::Graphics& graphics, Vorn::Image& image, const Vorn::Rect& rectangle)
{
    const int w = rectangle.mWidth;
    const int h = rectangle.mHeight;
    const int image_width = image.GetCelWidth();
    const int image_height = image.GetCelHeight();
    if (image_width < w || image_height < h)
        return;
    // For a 101 x 51 rectangle and a 200 x 100 image, left is 50, right 51, top 25 and bottom 26.
    // The right pieces then start at source x 149 and the lower ones at source y 74, so the four
    // meet without a gap.
    const int left = w / 2;           // width of the left half
    const int right = w - left;       // the right half takes the odd pixel
    const int top = h / 2;
    const int bottom = h - top;
    const int x = rectangle.mX;
    const int y = rectangle.mY;
    graphics.DrawImage(image, x, y, Vorn::Rect(0, 0, left, top));
    graphics.DrawImage(image, x, y + top, Vorn::Rect(0, image_height - bottom, left, bottom));
    graphics.DrawImage(image, x + left, y, Vorn::Rect(image_width - right, 0, right, top));
    graphics.DrawImage(image, x + left, y + top, Vorn::Rect(image_width - right, image_height - bottom, right, bottom));
}

std::shared_ptr<Vorn::MemoryImage> text_image(Vorn::Font* font, const std::wstring& text, const Vorn::Color& color)
{
    vantr::lumora::StringSpot spot;
    spot.set_font(font);
    spot.set_text(text);
    spot.set_color(color);
    spot.set_position({0, 0});
    // The size depends on the font and text, so both are set before it is measured.
    const math::Dimensions2<int> size = spot.size();
    spot.set_dimensions(size);
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(size.width, size.height);
    image->Clear();
    Vorn::Graphics g(image.get());
    spot.draw(&g);
    return image;
}

math::Point2<float> border_entry_point(const math::Dimensions2<int>& size)
{
    const float half_width = static_cast<float>(size.width / 2);
    const float half_height = static_cast<float>(size.height / 2);
    const std::array<math::Point2<float>, 4> corners{{
        {-half_width, -half_height},
        {kScreenWidth + half_width, -half_height},
        {kScreenWidth + half_width, kScreenHeight + half_height},
        {-half_width, kScreenHeight + half_height},
    }};
    // Three edges start at corners 0 to 2, so corner + 1 stays inside the array. The edge is
    // picked without regard to its length. For a 100 x 60 size, corner 1 with fraction 0.5 gives
    // (1074, 384), half the width beyond the right edge.
    const int corner = platform::rand() % 3;
    const float fraction = static_cast<float>(platform::rand()) / 32767.0f;
    const math::Point2<float>& from = corners[corner];
    const math::Point2<float>& to = corners[corner + 1];
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

lumora::AnimationFrame rect_at_origin(const math::Dimensions2<int>& size)
{
    return {{0, 0}, {0, 0, size.width, size.height}};
}

} // namespace vantr::game::gui
