/*
 * Lays text out with a TextSpot and draws it into new images, and offers two helpers that draw
 * with a given alpha. Both text functions go through make_text_spot(), so text is measured and
 * drawn by the same rules. The helpers put back the graphics state they change, so callers can mix
 * them with other drawing.
 */
#include "gui/render/TextImages.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/TextSpot.h"

namespace vantr::game::lib {

std::shared_ptr<lumora::TextSpot> make_text_spot(const std::wstring& text, Vorn::Font* font, const Vorn::Color& color,
                                                 int width, bool break_words)
{
    auto spot = std::make_shared<lumora::TextSpot>();
    spot->set_break_words(break_words);
    spot->set_position({0, 0});
    spot->set_dimensions({width, 0});
    spot->set_color(color);
    spot->set_font(font);
    spot->set_align_horizontal(lumora::TextSpot::kAlignCenter);
    spot->set_text(text);
    // Comes last, because the layout depends on the width, font and text set above. The height
    // passed in is 0; render_text() reads the height to use after this call.
    spot->update_layout();
    return spot;
}

std::shared_ptr<Vorn::MemoryImage> render_text(const std::wstring& text, Vorn::Font* font, const Vorn::Color& color,
                                               int width, bool break_words)
{
    const std::shared_ptr<lumora::TextSpot> spot = make_text_spot(text, font, color, width, break_words);
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(spot->dimensions().width + 2, spot->dimensions().height);
    image->Clear();
    // Draws into the image's own pixels, so it must have been created and cleared before.
    Vorn::Graphics graphics(image.get());
    spot->draw(&graphics);
    return image;
}

std::vector<std::shared_ptr<Vorn::MemoryImage>> render_text_lines(const std::wstring& text, Vorn::Font* font,
                                                                  const Vorn::Color& color, int width,
                                                                  bool break_words)
{
    const std::shared_ptr<lumora::TextSpot> spot = make_text_spot(text, font, color, width, break_words);
    std::vector<std::shared_ptr<Vorn::MemoryImage>> images;
    // The first layout serves only to split the text. Each line is then laid out again in the same
    // width, so it stays centred as it was in the whole block.
    for (const std::wstring& line : spot->lines())
        images.push_back(render_text(line, font, color, width, break_words));
    return images;
}

void fill_rect_alpha(Vorn::Graphics& graphics, const math::Box2<int>& box, int alpha)
{
    const Vorn::Color before = graphics.GetColor();
    // Black with the given alpha, so it darkens what is already drawn: 0 changes nothing, 255
    // covers it completely.
    graphics.SetColor(Vorn::Color(0, 0, 0, alpha));
    graphics.FillRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    graphics.SetColor(before);
}

void draw_image_alpha(Vorn::Graphics& graphics, Vorn::Image& image, const math::Point2<int>& at, int alpha)
{
    const Vorn::Color before = graphics.GetColor();
    const bool colourised = graphics.GetColorizeImages();
    // White leaves the image's own colours as they are, so only the alpha takes effect.
    // Colourising must be on for the colour to apply to an image.
    graphics.SetColor(Vorn::Color(255, 255, 255, alpha));
    graphics.SetColorizeImages(true);
    graphics.DrawImage(image, at.x, at.y);
    graphics.SetColor(before);
    graphics.SetColorizeImages(colourised);
}

} // namespace vantr::game::lib
