/*
 * Shows a block of text through a TextSpot and can reveal it step by step. The constructor with a
 * parent fills the spot from the main skin, so that skin must exist when a name is given. For the
 * reveal, set_reveal() stores the pace, update() turns elapsed time into character counts, and the
 * spot receives those counts for drawing. A new text starts the count again from zero.
 */
#include "lumora/gui/StaticText.h"

#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"

namespace vantr::lumora {

struct StaticText::State
{
    TextSpot spot;
    bool revealing = false;
    int step = 0;
    int visible_count = 0;
    int appearing_count = 0;
    float fraction = 0;
    float elapsed = 0;
    float period = 0;
};

StaticText::StaticText() : m_state(std::make_unique<State>()) {}

StaticText::StaticText(Control& parent, const std::string& name)
    : BasicStatic(parent, name), m_state(std::make_unique<State>())
{
    if (!name.empty())
        load_skin();
}

StaticText::~StaticText() = default;

void StaticText::load_skin()
{
    Skin& main = *skin();
    const math::Dimensions2<int> size = main.dimensions(name());
    m_state->spot.set_dimensions(size);
    set_dimensions(size);
    m_state->spot.set_text(main.text(name()));
    Vorn::Font* font = main.path_font(name() + "/font");
    // A font named by the "id" attribute wins; otherwise the element path itself serves as the
    // font's resource id.
    m_state->spot.set_font(font ? font : main.find_font(name() + "/font"));
    m_state->spot.set_color(main.color(name()));
}

void StaticText::draw(Vorn::Graphics* g)
{
    m_state->spot.draw(g);
}

void StaticText::on_dimensions_changing(math::Dimensions2<int>& dimensions)
{
    m_state->spot.set_dimensions(dimensions);
}

void StaticText::set_text(const std::wstring& text)
{
    m_state->spot.set_text(text);
    restart_reveal();
}

const std::wstring& StaticText::text() const
{
    return m_state->spot.text();
}

void StaticText::set_font(Vorn::Font* font)
{
    m_state->spot.set_font(font);
}

void StaticText::set_color(const Vorn::Color& color)
{
    m_state->spot.set_color(color);
}

TextSpot& StaticText::spot()
{
    return m_state->spot;
}

void StaticText::fit_to_text()
{
    // The spot may still have the size of an earlier layout, so it gets the control's size back
    // first; its dimensions are read only after the new layout.
    m_state->spot.set_dimensions(dimensions());
    m_state->spot.update_layout();
    set_dimensions(m_state->spot.dimensions());
}

void StaticText::set_reveal(int step, float period)
{
    // A negative period would never finish a step.
    m_state->revealing = period > 0;
    m_state->step = step;
    m_state->period = period;
    // Does nothing when the period is not positive, so the spot keeps its last counts.
    restart_reveal();
}

void StaticText::restart_reveal()
{
    State& s = *m_state;
    if (!s.revealing)
        return;
    s.elapsed = 0;
    s.fraction = 0;
    s.visible_count = 0;
    s.appearing_count = s.step;
    s.spot.set_appearing(s.appearing_count, 0);
    s.spot.set_visible_count(0);
}

void StaticText::update(float seconds)
{
    State& s = *m_state;
    if (!s.revealing)
        return;
    s.elapsed += seconds;
    // One long frame can finish several steps. With step 3, period 0.5 and 0.4 already elapsed, an
    // update of 0.75 makes 1.15: two rounds add 6 characters and leave 0.15, a fraction of 0.3.
    while (s.period < s.elapsed)
    {
        s.elapsed -= s.period;
        s.visible_count += s.step;
    }
    // The division is sound because revealing is set only for a period above zero.
    s.fraction = s.elapsed / s.period;
    s.spot.set_visible_count(s.visible_count);
    s.spot.set_appearing(s.appearing_count, s.fraction);
}

} // namespace vantr::lumora
