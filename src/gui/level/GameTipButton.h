#pragma once

#include "lumora/gui/ImageTextPushButton.h"

#include <functional>
#include <memory>

namespace vantr::game::gui {

class GameDesktop;

// The panel's tip button. While the tip is still charging and the common
// skin lets tips be bought ("menu/game" @tip_buy), it wears its buy look
// and a press opens the tip purchase; otherwise a press asks its owner to
// use the tip. Only the opaque pixels of the current normal look press it.
class GameTipButton : public vantr::lumora::ImageTextPushButton
{
public:
    GameTipButton(vantr::lumora::Control& parent, const std::string& path, GameDesktop& desktop);
    ~GameTipButton() override;

    // Draws, then picks the look of the next frame.
    void draw(Vorn::Graphics* graphics) override;
    void set_on_use_tip(std::function<void()> callback);
    void on_click();

    // Whether a charging tip may be bought.
    static bool tip_buy_enabled();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::game::gui
