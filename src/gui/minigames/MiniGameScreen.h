#pragma once

#include "gui/app/BasicScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::lumora {
class ImageCheckButton;
class ImageTextPushButton;
class MiniGameBase;
}

namespace vantr::game::gui {

// The modal screen every mini-game runs in. It builds the game of the
// type key with the settings of the id in the catalogue, feeds it the game
// tick and the mouse buttons, keeps it paused while anything covers the
// screen or the application has lost the focus, counts the running time
// into the player's play time, shows the falling-lines progress bar and
// the completion notice, and reports back through three callbacks.
// Made by create_minigame_screen; the caller sets the callbacks and pushes
// it modally through its session controller.
class PickLockScreen;
class RadioScreen;
class WalkEditor;

class MiniGameScreen : public BasicScreen
{
public:
    // `skin_path` is "menu/" and the catalogue's screen skin name. Fails
    // with "Incorrect mini-game type: " and the key for a type the game
    // does not have, and with "Could not load: " and the catalogue's path.
    MiniGameScreen(ScreenSystem* system, const std::string& skin_path, const std::string& type, const std::string& id);
    ~MiniGameScreen() override;

    // After the completion notice was confirmed, before the pops take effect.
    void set_on_complete(std::function<void()> callback);
    // The close button, before the screen pops.
    void set_on_close(std::function<void()> callback);
    // Once the screen has left the stack, whichever way.
    void set_on_leave(std::function<void()> callback);

    lumora::MiniGameBase& mini_game() const;
    const std::string& type() const;
    lumora::ImageTextPushButton& close_button() const;
    lumora::ImageTextPushButton& test_button() const;
    lumora::ImageCheckButton& test_check_button() const;
    // The panels of the radio and pick-lock games; null for other games.
    RadioScreen* radio_panel() const;
    PickLockScreen* pick_lock_panel() const;
    // The walk game's editor panel, from the developer's first F4 on.
    WalkEditor* walk_editor() const;
    // The shown fraction of the falling-lines progress bar.
    float progress() const;

    void on_calculate() override;
    void on_popped() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    struct Impl_;

private:
    std::unique_ptr<Impl_> m_impl;
};

} // namespace vantr::game::gui
