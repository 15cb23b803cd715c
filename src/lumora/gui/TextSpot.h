#pragma once

#include "lumora/gui/BasicSpot.h"

#include "framework/graphics/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Font;
}

namespace vantr::lumora {

// A block of text broken into lines that fit the spot's width, each line
// left-aligned or centred. A reveal shows the first characters in full
// colour and the next few fading in; the rest is not drawn.
class TextSpot : public BasicSpot
{
public:
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCenter = 1;

    TextSpot();
    ~TextSpot() override;

    // "\n" (backslash, n) breaks the line and "\t" becomes one blank; the
    // whole text is shown.
    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    // The font is not owned.
    void set_font(Vorn::Font* font);
    Vorn::Font* font() const;
    void set_color(const Vorn::Color& color);
    const Vorn::Color& color() const;
    // kAlignCenter centres every line; any other value aligns left.
    void set_align_horizontal(int align);
    int align_horizontal() const;
    // A word wider than the spot is split when on, else it overhangs: a
    // path after the last '/' that fits, between its folders, any other
    // word where the line is full.
    void set_break_words(bool on);
    // Characters drawn in full colour.
    void set_visible_count(int count);
    // Characters after those drawn with the colour's alpha times `alpha`.
    void set_appearing(int count, float alpha);

    // Lays the text out and takes the laid-out size.
    void update_layout();
    // The lines at the spot's width, laid out when needed.
    const std::vector<std::wstring>& lines();

protected:
    void on_draw(Vorn::Graphics* graphics) override;
    void on_resized() override;

private:
    struct State;
    std::unique_ptr<State> m_state;

    void break_lines();
    // Draws up to `count` characters of `line` from its start; answers how
    // many it drew and moves x past them.
    int draw_part(Vorn::Graphics& g, std::wstring& line, int count, int& x, int y, const Vorn::Color& color);
};

} // namespace vantr::lumora
