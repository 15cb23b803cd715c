/*
 * Paints one stretch of a brush stroke into pixel buffers owned by the caller. paint_segment walks
 * a box around the segment, keeps the pixels within the brush's radius that the mask allows, and
 * takes each one's alpha from its distance. Painting writes to the stroke buffer alone; erasing
 * reads that buffer as its reference and writes to the picture.
 */
#include "gui/render/BrushCanvas.h"

#include "gui/render/BrushParams.h"
#include "vantr/Expect.h"

#include <algorithm>
#include <cmath>

namespace vantr::game::gui {

namespace {

// The distance from p to the segment a → b: to the nearer end beyond
// either end, else straight across.
float segment_distance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float length_sq = dx * dx + dy * dy;
    const float along = (px - ax) * dx + (py - ay) * dy;
    // `along` runs from 0 at a to length_sq at b. For a = (0, 0), b = (10, 0), p = (4, 3) it is 40
    // of 100, and the distance is 30 / 10 = 3. A segment of no length is treated as the point a,
    // which also avoids a division by zero.
    if (length_sq == 0.0f || along <= 0.0f)
        return std::hypot(px - ax, py - ay);
    if (along >= length_sq)
        return std::hypot(px - bx, py - by);
    return std::fabs((px - ax) * dy - (py - ay) * dx) / std::sqrt(length_sq);
}

int brush_alpha(const BrushParams& params, float distance)
{
    const int alpha = static_cast<int>(params.alpha_at(distance));
    // A negative alpha is reported too and returned as it is; paint_segment skips it.
    if (0 <= alpha && alpha <= 255)
        return alpha;
    expect_failed("0 <= brush_alpha_ && brush_alpha_ <= 255");
    // An alpha byte cannot hold more; too strong a brush paints solid.
    return std::min(alpha, 255);
}

} // namespace

bool BrushCanvas::light(std::uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) > 300;
}

bool BrushCanvas::paintable(int x, int y) const
{
    // The mask is not stretched: board pixels beyond its edges cannot be painted.
    return mask && x >= 0 && y >= 0 && x < width && y < height && x < mask_width && y < mask_height &&
           light(mask[y * mask_width + x]);
}

bool BrushCanvas::paint_segment(math::Point2<int> a, math::Point2<int> b, const BrushParams& params,
                                std::uint32_t rgb, bool eraser) const
{
    const float radius = params.size * 0.5f;
    // A brush from the skin larger than the board reaches across it and no
    // further: the pixel bounds stay within int.
    const int reach = static_cast<int>(std::ceil(std::min(static_cast<float>(width + height), radius))) + 1;
    // For a segment far outside the board the clipped box is empty and the loops do not run.
    const int left = std::max(std::min(a.x, b.x) - reach, 0);
    const int right = std::min(std::max(a.x, b.x) + reach, width - 1);
    const int top = std::max(std::min(a.y, b.y) - reach, 0);
    const int bottom = std::min(std::max(a.y, b.y) + reach, height - 1);
    bool touched = false;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float distance = segment_distance(static_cast<float>(x), static_cast<float>(y),
                                                    static_cast<float>(a.x), static_cast<float>(a.y),
                                                    static_cast<float>(b.x), static_cast<float>(b.y));
            if (distance > radius || !paintable(x, y))
                continue;
            const int alpha = brush_alpha(params, distance);
            if (alpha <= 0)
                continue;
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x);
            if (eraser) {
                const int reference = static_cast<int>(stroke[at] >> 24);
                const int current = static_cast<int>(paint[at] >> 24);
                // With a reference of 200 and a brush alpha of 50 the picture drops to 150 and
                // stays there on a second pass. A weaker touch of 20 would allow 180, but the
                // minimum keeps 150.
                const auto kept = static_cast<std::uint32_t>(std::min(current, std::max(reference - alpha, 0)));
                paint[at] = (paint[at] & 0x00FFFFFFu) | (kept << 24);
            } else {
                const auto current = stroke[at] >> 24;
                // A stroke at 120 stays there under a brush alpha of 80 and rises to 200 under
                // 200. The colour is replaced either way.
                const auto raised = std::max(current, static_cast<std::uint32_t>(alpha));
                stroke[at] = (rgb & 0x00FFFFFFu) | (raised << 24);
            }
            touched = true;
        }
    }
    return touched;
}

} // namespace vantr::game::gui
