#pragma once

#include "vantr/Point2.h"

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

class GameDesktop;

// In a level of differences the pointer has a twin: the same spot of the
// other of the two pictures, where the cursor is drawn a second time and
// where a click counts as well.
class TwinCursor
{
public:
    explicit TwinCursor(GameDesktop& desktop) : m_desktop(desktop) {}

    // A level of differences and the pointer in one of its two windows.
    bool is_active() const;
    // The pointer's spot in the other window; (0, 0) outside both.
    math::Point2<float> mirrored_point() const;
    // The cursor's image at the mirrored point, while the scene takes
    // clicks and the desktop's screen is on top.
    void draw(Vorn::Graphics& graphics) const;

private:
    GameDesktop& m_desktop;
};

} // namespace vantr::game::gui
