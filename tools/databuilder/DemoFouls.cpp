/*
 * Paints three ink blots from fixed shape tables. For each pixel, Ink asks Distance how far the
 * point lies from the outline and turns that into opacity over one dark colour. The splash offsets
 * count from the picture's centre.
 */
#include "DemoFouls.h"

#include "PaintedImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {


struct Splash
{
    double x, y, radius;
};

struct Blot
{
    int width, height;
    double radius;     // of the main body, in pixels
    int lobes;         // bulges round its rim
    double phase;
    std::vector<Splash> splashes;  // relative to the centre
};

// The signed distance (negative inside) of a point from the blot's rim.
double Distance(const Blot& blot, double x, double y)
{
    const double dx = x - blot.width / 2.0;
    const double dy = y - blot.height / 2.0;
    const double angle = std::atan2(dy, dx);
    // Both waves run a whole number of times round the circle, so the rim closes where atan2 jumps
    // from pi to -pi. It swells to at most 1.23 times the radius: 54 gives 66.4, inside the half
    // width of 80.
    const double rim = blot.radius * (1.0 + 0.16 * std::sin(blot.lobes * angle + blot.phase) +
                                      0.07 * std::sin((2 * blot.lobes + 1) * angle - blot.phase));
    double d = std::hypot(dx, dy) - rim;
    for (const Splash& s : blot.splashes)
        d = std::min(d, std::hypot(dx - s.x, dy - s.y) - s.radius);
    return d;
}

// Ink: nearly opaque inside, a soft one-and-a-half-pixel edge.
uint32_t Ink(const Blot& blot, int x, int y)
{
    const double d = Distance(blot, x + 0.5, y + 0.5);
    // On the rim d is 0, giving 0.5 * 0.94 = 0.47, or alpha 120; from 0.75 pixels inside it stays
    // at 240.
    const double alpha = std::clamp(0.5 - d / 1.5, 0.0, 1.0) * 0.94;
    const auto a = static_cast<uint32_t>(std::lround(alpha * 255.0));
    return a << 24 | 0x141830u;
}

} // namespace

void MakeDemoFouls(const fs::path& data)
{
    const Blot blots[] = {
        {160, 160, 54, 5, 0.3, {{62, -40, 7}, {-58, 50, 5}, {48, 58, 4}}},
        {220, 150, 50, 7, 1.1, {{88, 10, 9}, {-86, -30, 6}, {-70, 48, 4}}},
        {180, 200, 60, 6, 2.0, {{-10, -86, 8}, {64, 62, 6}, {-66, 40, 5}, {30, 88, 3}}},
    };
    int index = 0;
    for (const Blot& blot : blots) {
        SavePaintedImage(data / ("Gui/Game/Fouls/FoulBlot/blot_" + std::to_string(index++) + ".png"), blot.width,
                         blot.height, [&](int x, int y) { return Ink(blot, x, y); });
    }
}
