/*
 * Computes the icon from geometry, testing the centre of each pixel against a circle and two line
 * segments, and keeps the finished picture for later calls.
 */
#include "framework/app/MainWindowIcon.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

namespace {

constexpr uint32_t kRim = 0xFF3A3A46;
constexpr uint32_t kGlass = 0xC0A8D8F0;
constexpr uint32_t kGlint = 0xFFFFFFFF;
constexpr uint32_t kHandle = 0xFF7A4A22;

// The distance from (px, py) to the segment (ax, ay)-(bx, by).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    // The nearest point as a fraction of the segment, held to 0..1 so that points beyond an end
    // measure to that end. The two ends must differ, or the divisor is 0.
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

std::vector<uint32_t> Draw()
{
    constexpr int n = MainWindowIcon::kSize;
    std::vector<uint32_t> pixels(n * n, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double lens = std::hypot(px - 12.5, py - 12.5);
            uint32_t& pixel = pixels[y * n + x];
            if (SegmentDistance(px, py, 20.0, 20.0, 29.0, 29.0) < 2.6)
                pixel = kHandle;
            // Comes after the handle so that the rim covers its round inner end, which starts 10.6
            // from the lens centre and reaches in to about 8.0.
            if (lens < 8.0)
                pixel = SegmentDistance(px, py, 8.5, 11.0, 11.0, 8.5) < 1.2 ? kGlint : kGlass;
            else if (lens < 10.5)
                pixel = kRim;
        }
    }
    return pixels;
}

} // namespace

const std::vector<uint32_t>& MainWindowIcon::Pixels()
{
    // Drawn on the first call only.
    static const std::vector<uint32_t> pixels = Draw();
    return pixels;
}

} // namespace Vorn
