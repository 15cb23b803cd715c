#pragma once

#include <limits>

namespace vantr::game {
class CursorManager;
}

namespace vantr::game::gui {

// The foul that hides the pointer for some seconds of play: no click
// reaches the level meanwhile. A second foul while it runs lengthens it.
class CursorHideFoul
{
public:
    static constexpr float kUnset = std::numeric_limits<float>::infinity();

    explicit CursorHideFoul(CursorManager& cursors) : m_cursors(cursors) {}

    void start(float play_time, float seconds);
    // Shows the pointer again once its time has come.
    void update(float play_time);
    // The screen lost the top of the stack: the pointer shows, fully opaque.
    void on_screen_deactivated();
    // Back on top while the hide runs: the pointer hides again.
    void on_screen_activated();

    bool running() const { return m_hidden_until != kUnset; }
    // Play time at which the pointer comes back; kUnset when it shows.
    float hidden_until() const { return m_hidden_until; }

private:
    CursorManager& m_cursors;
    float m_hidden_until = kUnset;
};

} // namespace vantr::game::gui
