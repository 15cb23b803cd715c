#pragma once

#include "framework/resources/SysFont.h"
#include "lumora/gui/StaticText.h"

#include <memory>
#include <string>

namespace vantr::lumora {
class Control;
class Tooltip;
}

namespace vantr::game::lib {

// The text of a tooltip with a button below it: the main skin's text, font
// and colour under the tooltip's path, the system's plain 14-point face
// when the skin has no font there. Laid out at a width limit and stacked
// above the button inside the tooltip's paddings.
class TooltipText
{
public:
    explicit TooltipText(const std::string& path);

    // The text's limit is `max_width`, or a third of the window when 0; the
    // tooltip takes the text and the button below it.
    void lay_out(lumora::Tooltip& tooltip, lumora::Control& button, int max_width);

    const std::shared_ptr<lumora::StaticText>& control() const { return m_text; }

private:
    std::shared_ptr<lumora::StaticText> m_text;
    std::unique_ptr<Vorn::SysFont> m_fallback_font;
};

} // namespace vantr::game::lib
