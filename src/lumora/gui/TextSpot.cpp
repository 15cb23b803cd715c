/*
 * Breaks a text into lines at the spot's width and draws them with two running character counts,
 * one for full colour and one for faded characters. Lines are computed lazily: setting text or
 * font and resizing empty the list, and drawing, lines() and update_layout() fill it when they
 * find it empty. Breaking needs a font and reads the current width; it also records the laid-out
 * size that update_layout() hands to the spot.
 */
#include "lumora/gui/TextSpot.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>

namespace vantr::lumora {

struct TextSpot::State
{
    std::wstring text;
    Vorn::Font* font = nullptr;
    Vorn::Color color{0, 0, 0, 255};
    int align = TextSpot::kAlignLeft;
    int visible_count = 0;
    int appearing_count = 0;
    float appearing_alpha = 0.5f;
    math::Dimensions2<int> layout_size{0, 0};
    bool break_words = true;
    std::vector<std::wstring> lines; // empty: not laid out yet
};

namespace {

// The search resumes behind the inserted text, so a replacement is never replaced again. `from`
// must not be empty, or the loop would not end.
void replace_all(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

TextSpot::TextSpot() : m_state(std::make_unique<State>()) {}

TextSpot::~TextSpot() = default;

void TextSpot::set_text(const std::wstring& text)
{
    m_state->text = text;
    replace_all(m_state->text, L"\\n", L"\n");
    replace_all(m_state->text, L"\\t", L" ");
    m_state->lines.clear();
    // Counted before the escapes shrink it, so all of it shows.
    m_state->visible_count = static_cast<int>(text.size());
}

const std::wstring& TextSpot::text() const
{
    return m_state->text;
}

void TextSpot::set_font(Vorn::Font* font)
{
    m_state->font = font;
    m_state->lines.clear();
}

Vorn::Font* TextSpot::font() const
{
    return m_state->font;
}

void TextSpot::set_color(const Vorn::Color& color)
{
    m_state->color = color;
}

const Vorn::Color& TextSpot::color() const
{
    return m_state->color;
}

void TextSpot::set_align_horizontal(int align)
{
    m_state->align = align;
}

int TextSpot::align_horizontal() const
{
    return m_state->align;
}

void TextSpot::set_break_words(bool on)
{
    m_state->break_words = on;
}

// Call this after set_text(), which makes the whole text visible again.
void TextSpot::set_visible_count(int count)
{
    m_state->visible_count = count;
}

void TextSpot::set_appearing(int count, float alpha)
{
    m_state->appearing_count = count;
    m_state->appearing_alpha = alpha;
}

void TextSpot::update_layout()
{
    if (m_state->lines.empty())
        break_lines();
    // The spot takes the width of its widest line, and text set later is broken at that width.
    set_dimensions(m_state->layout_size);
}

const std::vector<std::wstring>& TextSpot::lines()
{
    if (m_state->lines.empty())
        break_lines();
    return m_state->lines;
}

void TextSpot::on_resized()
{
    m_state->lines.clear();
}

void TextSpot::break_lines()
{
    State& s = *m_state;
    s.lines.clear();
    s.layout_size = {0, 0};
    if (!s.font)
        return;
    const std::wstring& text = s.text;
    const int n = static_cast<int>(text.size());
    const int width = dimensions().width;
    auto part = [&](int from, int to) { return text.substr(from, std::max(0, to - from)); }; // [from, to)
    int start = -1; // the line begins at start + 1
    int last_space = -1;
    // Characters stored or dropped so far; after each break it equals start + 1.
    int consumed = 0;
    for (int i = 0; i < n; ++i)
    {
        if (text[i] == L' ')
            last_space = i;
        if (text[i] == L'\n')
        {
            s.lines.push_back(part(start + 1, i));
            consumed += static_cast<int>(s.lines.back().size()) + 1;
            start = i;
            last_space = -1;
            continue;
        }
        // Grows by one character a step. If five characters fit, "one two" gets too wide at the
        // 'w', the line "one" ends at the blank, and the next candidate measured is "two".
        const std::wstring candidate = part(start + 1, i + 1);
        if (s.font->StringWidth(candidate) > width)
        {
            if (last_space != -1)
            {
                // The blank goes; what follows it begins the next line.
                s.lines.push_back(part(start + 1, last_space));
                consumed += static_cast<int>(s.lines.back().size()) + 1;
                start = last_space;
                last_space = -1;
            }
            else if (s.break_words && i > start + 1)
            {
                // A path is split after a separator, between its folders;
                // other words where the line is full. A lone character wider
                // than the line stays on it: splitting before it would only
                // leave an empty line.
                const std::size_t separator = text.rfind(L'/', static_cast<std::size_t>(i - 1));
                // If five characters fit, "ab/cdef" is cut behind the slash into "ab/" and "cdef".
                // A slash that opens the line does not count, as it would then stand alone on it.
                const int end = separator != std::wstring::npos && static_cast<int>(separator) > start + 1
                                    ? static_cast<int>(separator) + 1
                                    : i;
                s.lines.push_back(part(start + 1, end));
                consumed += static_cast<int>(s.lines.back().size());
                start = end - 1;
            }
        }
        else if (i == n - 1)
        {
            s.lines.push_back(candidate);
            consumed += static_cast<int>(candidate.size());
        }
    }
    // A rest remains when the last character itself overflowed, since the loop stores the final
    // candidate only if it fits.
    if (consumed < n)
        s.lines.push_back(text.substr(consumed));
    if (s.lines.empty())
        return;
    int widest = 0;
    for (const std::wstring& line : s.lines)
        widest = std::max(widest, s.font->StringWidth(line));
    const int count = static_cast<int>(s.lines.size());
    // Spacing lies only between lines: three lines of height 16 with an offset of 2 give 48 + 4 =
    // 52.
    s.layout_size = {widest, count * s.font->Height() + (count - 1) * s.font->LineSpacingOffset()};
}

int TextSpot::draw_part(Vorn::Graphics& g, std::wstring& line, int count, int& x, int y, const Vorn::Color& color)
{
    const Vorn::Rect clip(static_cast<int>(g.mTransX), static_cast<int>(g.mTransY), dimensions().width,
                          dimensions().height);
    Vorn::Font& font = *m_state->font;
    const int length = static_cast<int>(line.size());
    if (count >= length)
    {
        font.DrawString(g, x, y, line, color, clip);
        // An emptied line tells on_draw() that nothing follows, which is why x need not move in
        // this branch.
        line.clear();
        return length;
    }
    const std::wstring shown = line.substr(0, count);
    font.DrawString(g, x, y, shown, color, clip);
    // The next character starts where kerning after the last shown one puts it.
    const wchar_t next = line[count];
    // With 40 for the shown part and a next character 8 wide alone but 7 after kerning, x moves by
    // 39.
    x += font.StringWidth(shown) + font.KernedCharWidth(next, shown.empty() ? 0 : shown.back()) - font.CharWidth(next);
    line.erase(0, count);
    return count;
}

void TextSpot::on_draw(Vorn::Graphics* graphics)
{
    State& s = *m_state;
    if (!graphics || s.text.empty() || !s.font)
        return;
    if (s.lines.empty())
        break_lines();
    Vorn::Font& font = *s.font;
    Vorn::Color appearing_color = s.color;
    appearing_color.mAlpha = static_cast<int>(static_cast<float>(s.color.mAlpha) * s.appearing_alpha);
    int y = position().y + font.Ascent();
    int visible = s.visible_count;
    int appearing = s.appearing_count;
    for (const std::wstring& full : s.lines)
    {
        if (visible == 0 && appearing == 0)
            break;
        // draw_part() erases what it draws, so it works on a copy.
        std::wstring line = full;
        int x = position().x;
        // Centring measures the whole line, so the line does not shift while its characters are
        // revealed.
        if (s.align == kAlignCenter)
            x += (dimensions().width - font.StringWidth(line)) / 2;
        // Both counts run on across lines. With the lines "one" and "two", 4 visible and 1
        // appearing, "one" and "t" are drawn in full colour, "w" is faded and the last "o" is left
        // out.
        if (visible > 0)
            visible -= draw_part(*graphics, line, visible, x, y, s.color);
        if (visible == 0 && appearing > 0 && !line.empty())
            appearing -= draw_part(*graphics, line, appearing, x, y, appearing_color);
        y += font.Height() + font.LineSpacingOffset();
    }
}

} // namespace vantr::lumora
