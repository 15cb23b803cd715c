#pragma once

#include <memory>
#include <string>

namespace vantr::lumora {
class TextTooltip;
}

namespace vantr::game::gui {

class GameDesktop;

// The tooltip beside the pointer over the candle holder while no candle is
// in the inventory ("need a candle"), or over the unlit candle while no
// match is ("need a match"). It follows the pointer and goes when the
// pointer leaves.
class LightingTip
{
public:
    explicit LightingTip(GameDesktop& desktop);
    ~LightingTip();
    LightingTip(const LightingTip&) = delete;
    LightingTip& operator=(const LightingTip&) = delete;

    void update();

private:
    // The text key the object under the pointer calls for; empty for none.
    std::string wanted() const;
    void remove();

    GameDesktop& m_desktop;
    std::shared_ptr<lumora::TextTooltip> m_tooltip;
    std::string m_key;
};

} // namespace vantr::game::gui
