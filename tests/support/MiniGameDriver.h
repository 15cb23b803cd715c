#pragma once

// One mini-game of the demo catalogue in its host screen, on the demo data
// as the builder stages it, without a window: the host is built by type key
// and id and pushed modally over an empty screen, the game runs by fixed
// game ticks, and the mouse and keys arrive as window message records.
// Coordinates are the screen's (the host's root control starts at 0, 0).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora {
class Control;
class MiniGameBase;
}

namespace vantr::screens {
class Screen;
}

namespace vantr::game::core {
class SingleSession;
}

namespace vantr::game::gui {
class MiniGameScreen;
class ScreenSystem;
}

namespace testsupport {

class MiniGameDriver
{
public:
    // Configuration values (key, value) set before the host is built, such
    // as {"debug/@cheating", "1"}.
    using Config = std::vector<std::pair<std::string, std::string>>;

    // A logged-in player's session; the host is on top after the first tick.
    // Unless `taught` is false the player has learned every lesson of the
    // tutor, which then shows nothing over the game.
    MiniGameDriver(const std::string& type, const std::string& id, const Config& config = {}, bool taught = true);
    ~MiniGameDriver();
    MiniGameDriver(const MiniGameDriver&) = delete;
    MiniGameDriver& operator=(const MiniGameDriver&) = delete;

    vantr::game::gui::MiniGameScreen& host() const;
    vantr::lumora::MiniGameBase& game() const;
    template <class Game>
    Game& game_as() const
    {
        return dynamic_cast<Game&>(game());
    }
    vantr::game::gui::ScreenSystem& system() const;
    vantr::game::core::SingleSession& session() const;
    vantr::screens::Screen* top() const;
    // Whether the host is still on the stack.
    bool host_shown() const;

    // From now on the application reports that it draws through the 3D
    // device, as a player's with 3D acceleration on, so that the games move
    // as they do there; the frames are still drawn in software.
    void report_3d_acceleration();

    // Fixed game ticks (the screen system's tick each), each with its frame drawn.
    void tick(int count = 1);
    // Ticks until the condition holds, at most `limit`; false when it never did.
    template <class Condition>
    bool tick_until(Condition condition, int limit = 10000)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            tick();
        }
        return condition();
    }

    // Ticks until the top screen's push effect is over and its controls
    // take input.
    void settle();

    // Window message records at a screen point.
    void move(int x, int y);
    void press(int x, int y);
    void release(int x, int y);
    void click(int x, int y);
    void right_press(int x, int y);
    void right_release(int x, int y);
    // Key down and up of a virtual-key code.
    void key(int virtual_key);
    // The application loses or regains the focus.
    void set_focus(bool focused);

    // The host's callbacks as they ran: "complete", "close", "leave".
    const std::vector<std::string>& events() const;
    // The completion notice's continue button, then the ticks that pop.
    bool confirm_completion();
    // The close button of the host, then the ticks that pop.
    void close();
    // A click in the middle of a control.
    void click_button(const vantr::lumora::Control& button);

private:
    struct Impl_;
    std::unique_ptr<Impl_> m_impl;
};

} // namespace testsupport
