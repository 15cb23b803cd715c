#pragma once

#include "lumora/App.h"

#include <string>

namespace vantr::game::core {
class Profiles;
}

namespace vantr::game::gui {
class ScreenSystem;
}

namespace vantr::game {

// What the game's screens may ask of the running application. The
// application itself (GameApp) sits above the screens in the executable's
// library; the screens reach it through game_app() alone.
class GameAppBase : public vantr::lumora::App
{
public:
    using vantr::lumora::App::App;

    // The game's screen system; empty before it is built and after teardown.
    virtual gui::ScreenSystem* game_screen_system() const = 0;
    // The players' list, loaded from "saves\profiles.dat".
    virtual core::Profiles& profiles() = 0;

    // The exit request: the loop ends after this tick; the session hears
    // actions 36 and 42 first.
    virtual void do_exit() = 0;
    // While set, every pass of the main loop sleeps 10 ms (the pause screen).
    virtual void set_pause_sleep(bool on) = 0;
    // Switches the background music to the playlist file `name` unless it is
    // the one playing; `random` always sets the play order.
    virtual void set_playlist(const std::string& name, bool random) = 0;
    virtual void stop_music() = 0;
    // Once every resource is loaded: the custom cursors and the default best
    // results.
    virtual void on_resources_loaded() = 0;

    virtual const std::string& product_name() const = 0;
    virtual const std::string& product_version() const = 0;
    virtual const std::string& publisher_folder() const = 0;
    virtual const std::string& language() const = 0;
    // The normalised data folder ("data/" and the like) and a file in it.
    virtual const std::string& data_folder() const = 0;
    virtual std::string data_path(const std::string& name) const = 0;
    // The user-data folder + "saves\stats.dat".
    virtual std::string stats_path() const = 0;
};

// The framework's application object as the game's. When there is none or
// it is another kind of application, the soft check is logged and a logic
// error is thrown.
GameAppBase& game_app();

} // namespace vantr::game
