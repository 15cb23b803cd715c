#pragma once

#include <limits>

namespace vantr::game::gui {

class GameDesktop;

// Sends a fairy over the scene now and then while the tip recharges: a
// random 10 to 15 seconds of play (configurable) after the tip was used or
// after the last fairy. The common skin can switch fairies off.
class FairiesManager
{
public:
    static constexpr float kUnset = std::numeric_limits<float>::infinity();

    explicit FairiesManager(GameDesktop& desktop);

    void update();

    bool enabled() const { return m_enabled; }
    // Play time of the next fairy; kUnset while none is due.
    float next_time() const { return m_next_time; }

private:
    GameDesktop& m_desktop;
    bool m_enabled = true;
    float m_next_time = kUnset;
};

} // namespace vantr::game::gui
