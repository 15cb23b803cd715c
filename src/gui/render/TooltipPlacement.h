#pragma once

#include "vantr/Point2.h"

#include <functional>

namespace vantr::lumora {
class Tooltip;
}

namespace vantr::game::gui {

// Where a tooltip goes beside its anchor: its right edge `overlap` pixels
// right of the anchor and its bottom on it, pushed back inside the window
// on the right and bottom, mirrored away from the left and top edges.
class TooltipPlacement
{
public:
    struct Options
    {
        int overlap = 20;
        // Set for tooltips that can narrow themselves: when the window is
        // less than twice the tooltip's height, the tooltip is limited to
        // two thirds of the window's width and lays itself out again.
        std::function<void(int max_width)> limit_width;
        // Lets the tooltip lay itself out again after a mirroring.
        std::function<void()> lay_out;
    };

    // `window` is the application window's size; the tooltip's position is set.
    static void place(lumora::Tooltip& tooltip, const math::Point2<int>& anchor, const Options& options,
                      const math::Point2<int>& window);
    // The same in the running application's window.
    static void place(lumora::Tooltip& tooltip, const math::Point2<int>& anchor, const Options& options);
};

} // namespace vantr::game::gui
