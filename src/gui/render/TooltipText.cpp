/*
 * Prepares the text of a tooltip and stacks it above a button. The constructor takes wording, font
 * and colour from the main skin. lay_out can then be called again after a change of text or width,
 * as it works out the sizes and positions afresh each time.
 */
#include "gui/render/TooltipText.h"

#include "framework/app/VornAppBase.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/Tooltip.h"

#include <algorithm>
#include <exception>

namespace vantr::game::lib {

namespace {

int window_width()
{
    return Vorn::gVornAppBase ? Vorn::gVornAppBase->mWidth : 0;
}

} // namespace

TooltipText::TooltipText(const std::string& path) : m_text(std::make_shared<lumora::StaticText>())
{
    lumora::Skin& main = *lumora::skin();
    m_text->set_text(main.text(path + "/text"));
    Vorn::Font* font = nullptr;
    // Only the font has a fallback; an exception from reading the text or the colour leaves the
    // constructor.
    try {
        font = main.font(path + "/font");
    } catch (const std::exception&) {
        // The skin has reported its failure; the system's plain face reads as well.
        m_fallback_font = std::make_unique<Vorn::SysFont>("SansSerif", 14, false, false, false);
        // The text control gets a plain pointer, so m_fallback_font keeps the font alive for it.
        font = m_fallback_font.get();
    }
    m_text->set_font(font);
    m_text->set_color(main.color(path + "/text"));
}

void TooltipText::lay_out(lumora::Tooltip& tooltip, lumora::Control& button, int max_width)
{
    // The height starts at 0 and is set by the fitting that follows, so the text must be fitted
    // before its dimensions are read below.
    m_text->set_dimensions({max_width != 0 ? max_width : window_width() / 3, 0});
    m_text->fit_to_text();
    tooltip.set_content(m_text);
    const int left = tooltip.padding_left();
    const int top = tooltip.padding_top();
    const int right = tooltip.padding_right();
    const int bottom = tooltip.padding_bottom();
    const math::Dimensions2<int> text = m_text->dimensions();
    const math::Dimensions2<int> ok = button.dimensions();
    m_text->set_position({left, top});
    // The bottom padding is used twice, between text and button and below the button. With
    // paddings of 10, a 200x60 text and an 80x30 button, the tooltip is 220x120 and the button
    // goes to (70, 80).
    const int width = std::max(left + text.width + right, left + ok.width + right);
    tooltip.set_dimensions({width, top + text.height + bottom + ok.height + bottom});
    button.set_position({(width - ok.width) / 2, top + text.height + bottom});
}

} // namespace vantr::game::lib
