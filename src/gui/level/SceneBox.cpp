/*
 * Takes the strip covered by the panel off one side of the desktop's box.
 */
#include "gui/level/SceneBox.h"

#include <algorithm>

namespace vantr::game::gui {

math::Box2<int> cut_panel(const math::Box2<int>& desktop, const math::Box2<int>& panel)
{
    math::Box2<int> box = desktop;
    if (panel.right <= panel.left || panel.bottom <= panel.top)
        return box;
    if (panel.left <= box.left && panel.right >= box.right) {
        // The clamps keep the box from turning inside out. A panel covering the whole desktop
        // passes the top test first, so top moves down to bottom and the box is empty.
        if (panel.top <= box.top)
            box.top = std::min(box.bottom, std::max(box.top, panel.bottom));
        else if (panel.bottom >= box.bottom)
            box.bottom = std::max(box.top, std::min(box.bottom, panel.top));
    } else if (panel.top <= box.top && panel.bottom >= box.bottom) {
        if (panel.left <= box.left)
            box.left = std::min(box.right, std::max(box.left, panel.right));
        else if (panel.right >= box.right)
            box.right = std::max(box.left, std::min(box.right, panel.left));
    }
    return box;
}

} // namespace vantr::game::gui
