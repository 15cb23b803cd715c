#pragma once

#include "gui/app/BasicScreen.h"

#include <functional>
#include <memory>

namespace vantr::game::core {
struct LevelLocation;
}

namespace vantr::game::gui {

class GameDesktop;

// The screen of one hidden-object scene. Its one control, the desktop,
// does the level's work; the screen prepares the level on its first tick,
// drives it on every later one, pauses it when the application loses the
// focus, and opens the level's modal screens: the break menu (with the
// options behind it), the pause screen and the mission-failed notice. Each
// of them holds the level paused until it closes.
class GameScreen : public BasicScreen
{
public:
    static constexpr char kSkinPath[] = "menu/game";

    GameScreen(ScreenSystem* system, const core::LevelLocation& level);
    // Stops a level loading screen still at work (action 36), then
    // autosaves a running level.
    ~GameScreen() override;

    // Told once when the mission is complete.
    void set_on_level_complete(std::function<void()> callback);
    // Told when the level-complete screens have closed.
    void set_on_level_finished(std::function<void()> callback);
    // Told after the mission-failed notice was pushed.
    void set_on_level_failed(std::function<void()> callback);
    // The panel's campaign button.
    void set_on_campaign(std::function<void()> callback);

    GameDesktop& desktop();

    void on_activated() override;
    void on_deactivated() override;
    void on_calculate() override;

    // Escape and the panel's menu button; a second request while the menu
    // is up does nothing.
    void show_break_menu();
    // Focus loss and Space; nothing while the level is already paused.
    void show_pause_screen();

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

} // namespace vantr::game::gui
