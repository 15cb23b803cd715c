/*
 * Paints the background of the associations game pixel by pixel: a wood grain, with two rounded
 * panels blended over it. Signed distances, negative inside a shape, are turned into blend shares
 * by Coverage.
 */
#include "DemoAssociations.h"

#include "DemoPixels.h"

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

// Signed distance to a rectangle with rounded corners.
double RoundedBox(double x, double y, double left, double top, double right, double bottom, double radius)
{
    // Distance past the inner rectangle that is left after taking the radius off each side, or 0
    // within its span. With left 60, right 700 and radius 14, x = 60 gives 14 and x from 74 to 686
    // gives 0.
    const double dx = std::max({left + radius - x, x - (right - radius), 0.0});
    const double dy = std::max({top + radius - y, y - (bottom - radius), 0.0});
    // On a straight edge the sum is 14 - 14 = 0, and near a corner hypot rounds it. In the core
    // the first formula would give a flat -radius, so the plain box distance takes over.
    return dx > 0 || dy > 0 ? std::hypot(dx, dy) - radius : BoxDistance(x, y, left, top, right, bottom);
}

} // namespace

void MakeDemoAssociations(const fs::path& data)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    auto image = NewImage(kWidth, kHeight);
    const Rgb wood{0.28, 0.16, 0.09};
    const Rgb grain{0.36, 0.22, 0.12};
    const Rgb panel{0.18, 0.22, 0.20};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Distances are measured from the pixel's centre.
            const double px = x + 0.5;
            const double py = y + 0.5;
            // Stripes about 44 pixels wide (7 times two pi), pushed sideways by up to 21 pixels as
            // y changes. The 0.5 + 0.5 scaling keeps the share within 0 to 1.
            Rgb colour = Mix(wood, grain, 0.5 + 0.5 * std::sin(px / 7.0 + std::sin(py / 40.0) * 3.0));
            // The questions' column with the places their answers rest on,
            // and the column of loose answers.
            colour = Mix(colour, panel, Coverage(RoundedBox(px, py, 60, 170, 700, 520, 14)));
            colour = Mix(colour, panel, Coverage(RoundedBox(px, py, 720, 170, 980, 520, 14)));
            At(*image, x, y) = Argb(1.0, colour);
        }
    }
    Save(*image, data / "Gui" / "MiniGames" / "associations" / "background.jpg");
}
