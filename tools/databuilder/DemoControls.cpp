/*
 * Draws the buttons' looks and the tooltip frame as shaded rounded boxes that differ only in size,
 * radius and colours. DrawBox works out how far each pixel centre lies inside the outline and
 * derives both the transparency and the rim from that one distance; Channel then packs the results
 * into bytes.
 */
#include "DemoControls.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

struct Rgb
{
    double r, g, b;
};

uint32_t Channel(double value)
{
    // The shading can push a value above 1, as 0.95 * 1.15 in the tooltip; unclamped it would
    // spill into the neighbouring channel when shifted.
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// A rounded box filling the image: `fill` shaded from light at the top, a
// one-pixel `rim`, and smoothed transparent corners, so that the look shows
// whatever lies behind the button or tooltip around it.
void DrawBox(const std::filesystem::path& path, int width, int height, double radius, const Rgb& fill,
             const Rgb& rim)
{
    Vorn::ImageLib::Image image;
    if (!image.Allocate(width, height))
        throw std::runtime_error("cannot make " + path.string());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // qx and qy count only what lies beyond the straight part of a side, so they are both
            // 0 in the middle and measure from the corner's centre near a corner. The radius must
            // not exceed half the width or height.
            const double qx = std::max(std::abs(px - width / 2.0) - (width / 2.0 - radius), 0.0);
            const double qy = std::max(std::abs(py - height / 2.0) - (height / 2.0 - radius), 0.0);
            const double inside = radius - std::hypot(qx, qy); // distance to the outline
            const double alpha = std::clamp(inside + 0.5, 0.0, 1.0);
            const double shine = 1.15 - 0.3 * py / height;
            // Full up to 1 pixel inside and gone at 2. On the left side the first three pixels are
            // 0.5, 1.5 and 2.5 deep, giving shares of 1, 0.5 and 0.
            const double edge = std::clamp(2.0 - inside, 0.0, 1.0); // the rim's share
            const double r = fill.r * shine * (1 - edge) + rim.r * edge;
            const double g = fill.g * shine * (1 - edge) + rim.g * edge;
            const double b = fill.b * shine * (1 - edge) + rim.b * edge;
            image.mBits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                Channel(alpha) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
        }
    }
    std::filesystem::create_directories(path.parent_path());
    if (!Vorn::ImageLib::SavePNG(path.string(), image))
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void DrawDemoControls(const std::filesystem::path& folder)
{
    const Rgb gold{0.85, 0.65, 0.25};
    DrawBox(folder / "button_normal.png", 200, 48, 12, {0.25, 0.20, 0.45}, gold);
    DrawBox(folder / "button_active.png", 200, 48, 12, {0.38, 0.30, 0.62}, {1.0, 0.85, 0.45});
    DrawBox(folder / "button_selected.png", 200, 48, 12, {0.18, 0.14, 0.32}, {1.0, 0.85, 0.45});
    DrawBox(folder / "button_disabled.png", 200, 48, 12, {0.30, 0.30, 0.32}, {0.5, 0.5, 0.5});
    DrawBox(folder / "tooltip.png", 32, 32, 8, {0.95, 0.90, 0.75}, {0.45, 0.33, 0.15});
}
