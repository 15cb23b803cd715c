/*
 * Finds a position for a tooltip from its size, its anchor and the window. The width limit is
 * applied first, then each pass tries the normal place above the anchor. A pass either sets a
 * position and returns, or mirrors the tooltip, lets it lay itself out and tries again with the
 * new size.
 */
#include "gui/render/TooltipPlacement.h"

#include "lumora/gui/Tooltip.h"

#include "framework/app/VornAppBase.h"

namespace vantr::game::gui {

namespace {

// A mirrored tooltip is placed by its mirroring alone.
math::Point2<int> mirrored_place(const lumora::Tooltip& tooltip, const math::Point2<int>& a, int c, int w, int h)
{
    // The overlap always reaches past the anchor: mirrored across, the left edge lies `c` pixels
    // left of it; otherwise the right edge lies `c` pixels right of it. Mirrored down, the top
    // edge sits on the anchor instead of the bottom one.
    const bool across = tooltip.is_mirrored_horizontally();
    const bool down = tooltip.is_mirrored_vertically();
    if (across && !down)
        return {a.x - c, a.y - h};
    if (down && !across)
        return {a.x + c - w, a.y};
    return {a.x - c, a.y};
}

} // namespace

void TooltipPlacement::place(lumora::Tooltip& tooltip, const math::Point2<int>& anchor, const Options& options,
                             const math::Point2<int>& window)
{
    const int c = options.overlap;
    // This comes before the loop so that the sizes read there are those of the narrowed tooltip.
    // In a 1024x768 window a height of 400 triggers it, as 768 < 800, and the limit is 682.
    if (options.limit_width && window.y < 2 * tooltip.dimensions().height)
        options.limit_width(2 * window.x / 3);
    for (;;) {
        // Read anew on each pass, since laying out after a mirroring may change the size.
        const int w = tooltip.dimensions().width;
        const int h = tooltip.dimensions().height;
        if (tooltip.is_mirrored_horizontally() || tooltip.is_mirrored_vertically()) {
            tooltip.set_position(mirrored_place(tooltip, anchor, c, w, h));
            return;
        }
        math::Point2<int> at{anchor.x + c - w, anchor.y - h};
        bool pushed = false;
        if (at.x + w > window.x) {
            at.x = window.x - w;
            pushed = true;
        }
        if (at.y + h > window.y) {
            at.y = window.y - h;
            tooltip.set_position(at);
            return;
        }
        bool mirrored = false;
        // For example, a 200x80 tooltip with overlap 20 at anchor (100, 50) would start at (-80,
        // -30), so it is mirrored both ways. If its size stays the same, the next pass puts it at
        // (80, 50).
        if (!pushed && at.x < 0) {
            tooltip.mirror_horizontally();
            mirrored = true;
        }
        if (!pushed && at.y < 0) {
            tooltip.mirror_vertically();
            mirrored = true;
        }
        if (!mirrored) {
            tooltip.set_position(at);
            return;
        }
        if (options.lay_out)
            options.lay_out();
    }
}

void TooltipPlacement::place(lumora::Tooltip& tooltip, const math::Point2<int>& anchor, const Options& options)
{
    // Without a running application a 1024x768 window is assumed.
    const math::Point2<int> window = Vorn::gVornAppBase
                                         ? math::Point2<int>{Vorn::gVornAppBase->mWidth, Vorn::gVornAppBase->mHeight}
                                         : math::Point2<int>{1024, 768};
    place(tooltip, anchor, options, window);
}

} // namespace vantr::game::gui
