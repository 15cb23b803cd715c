/*
 * Paints the art of the board-recovery game: background, line traces, end pads and lamps. The
 * traces come from the polylines in DemoBoardLines.h and are drawn on full-size pictures in the
 * same coordinates, so they need no offset when laid over the background. Pads and lamps are small
 * round pictures of their own.
 */
#include "DemoBoardRecovery.h"

#include "DemoBoardLines.h"
#include "DemoPixels.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kLamp = 24;

// Distance from (x, y) to the polyline.
double PolylineDistance(const std::vector<std::pair<int, int>>& points, double x, double y)
{
    // Larger than any distance on the board; it is also the result for a polyline with fewer than
    // two points.
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double ax = points[i].first, ay = points[i].second;
        const double sx = points[i + 1].first - ax, sy = points[i + 1].second - ay;
        // t is the place on the segment nearest to the point, 0 at its start and 1 at its end. For
        // (160, 200) to (400, 200) and the point (280, 212) it is 0.5, and the distance is 12. The
        // clamp makes points beyond an end measure to that end, which rounds the trace off. Two
        // equal points in a row would divide by zero.
        const double t = std::clamp(((x - ax) * sx + (y - ay) * sy) / (sx * sx + sy * sy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - ax - t * sx, y - ay - t * sy));
    }
    return best;
}

// A dark circuit board with a faint grid.
void DrawBackground(const fs::path& folder)
{
    auto image = NewImage(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool grid = x % 32 == 0 || y % 32 == 0;
            // The cast keeps the division from being an integer one, which would give 0 in each
            // row.
            const Rgb board = Mix({0.04, 0.16, 0.10}, {0.08, 0.26, 0.16}, double(y) / kHeight);
            At(*image, x, y) = Argb(1.0, grid ? Mix(board, {0.2, 0.4, 0.3}, 0.3) : board);
        }
    }
    Save(*image, folder / "background.jpg");
}

// A copper trace: opaque within the half width (the part a stroke may
// cover), with a bright core.
void DrawLine(const fs::path& folder, int index, const std::vector<std::pair<int, int>>& points)
{
    auto image = NewImage(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double d = PolylineDistance(points, x + 0.5, y + 0.5);
            // A hard edge without Coverage: a pixel is either fully opaque or left as NewImage
            // made it. The colour goes from the bright core at distance 0 to dark copper at 12.
            if (d < kDemoBoardTraceHalfWidth)
                At(*image, x, y) = Argb(1.0, Mix({1.0, 0.85, 0.45}, {0.70, 0.40, 0.12}, d / kDemoBoardTraceHalfWidth));
        }
    }
    Save(*image, folder / ("line" + std::to_string(index) + ".png"));
}

// A round pad in the look's colour.
void DrawEnd(const fs::path& folder, const std::string& look, const Rgb& colour)
{
    auto image = NewImage(kDemoBoardEndSize, kDemoBoardEndSize);
    const double centre = kDemoBoardEndSize / 2.0;
    for (int y = 0; y < kDemoBoardEndSize; ++y) {
        for (int x = 0; x < kDemoBoardEndSize; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // The pad's radius is 19, one less than half the picture, which leaves room for the
            // soft edge. The second Coverage has its sign turned round, so it grows outwards: the
            // look's colour fills the middle up to about 8 pixels and a dark ring surrounds it.
            At(*image, x, y) = Argb(Coverage(d - (centre - 1.0)), Mix(colour, {0.1, 0.1, 0.1}, Coverage(8.0 - d)));
        }
    }
    Save(*image, folder / ("end" + look + ".png"));
}

void DrawLamp(const fs::path& path, const Rgb& colour)
{
    auto image = NewImage(kLamp, kLamp);
    for (int y = 0; y < kLamp; ++y) {
        for (int x = 0; x < kLamp; ++x) {
            const double d = std::hypot(x + 0.5 - kLamp / 2.0, y + 0.5 - kLamp / 2.0);
            // The white glow fades quickly, from about 0.47 at the four middle pixels to 0.03 at
            // distance 9, so the rim keeps the lamp's own colour.
            At(*image, x, y) = Argb(Coverage(d - (kLamp / 2.0 - 1.0)), Mix(colour, {1, 1, 1}, std::exp(-d / 3.0) * 0.6));
        }
    }
    Save(*image, path);
}

} // namespace

void MakeDemoBoardRecovery(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "board_recovery";
    DrawBackground(folder);
    // The position in DemoBoardLines() becomes the number in the file names of both the trace and
    // its lamps. Reordering the lines there renames their pictures here.
    for (std::size_t i = 0; i < DemoBoardLines().size(); ++i) {
        DrawLine(folder, int(i), DemoBoardLines()[i]);
        DrawLamp(folder / ("indicator_" + std::to_string(i) + "_on.png"), {0.3, 1.0, 0.3});
        DrawLamp(folder / ("indicator_" + std::to_string(i) + "_off.png"), {0.35, 0.1, 0.1});
    }
    // The look is appended directly to "end", so its leading dash is part of the file name:
    // "end-normal.png".
    DrawEnd(folder, "-normal", {0.6, 0.6, 0.6});
    DrawEnd(folder, "-selected", {0.9, 0.9, 0.5});
    DrawEnd(folder, "-active", {1.0, 0.7, 0.2});
    DrawEnd(folder, "-complete", {0.3, 0.9, 0.3});
}
