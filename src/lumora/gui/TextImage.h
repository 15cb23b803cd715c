#pragma once

#include "vantr/Dimensions2.h"

#include "framework/graphics/Color.h"

#include <memory>
#include <string>

namespace Vorn {
class Font;
class MemoryImage;
}

namespace vantr::lumora {

// One line of text rendered once into an image that is then blitted: the
// single-line text spots keep theirs until text, font or colour change. The
// image is 20 pixels wider than the text, which starts 10 pixels in.
class TextImage
{
public:
    TextImage();
    ~TextImage();
    TextImage(const TextImage&) = delete;
    TextImage& operator=(const TextImage&) = delete;

    // The setters answer whether the value changed; a change drops the image.
    bool set_text(const std::wstring& text);
    bool set_font(Vorn::Font* font);
    void set_color(const Vorn::Color& color);
    void drop();

    const std::wstring& text() const { return m_text; }
    Vorn::Font* font() const { return m_font; }
    const Vorn::Color& color() const { return m_color; }
    // (text width + 20, font height); (0, 0) without font or text.
    const math::Dimensions2<int>& size() const { return m_size; }
    // The rendered text, made on first use; null without font or text.
    Vorn::MemoryImage* image();

private:
    void measure();

    std::wstring m_text;
    Vorn::Font* m_font = nullptr; // not owned
    Vorn::Color m_color{0, 0, 0, 255};
    std::unique_ptr<Vorn::MemoryImage> m_image;
    math::Dimensions2<int> m_size{0, 0};
};

} // namespace vantr::lumora
