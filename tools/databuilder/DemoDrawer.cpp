#include "DemoDrawer.h"

#include "PaintedImage.h"

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Water running sideways in slanted streaks; the pattern repeats across the
// strip's width, so its two copies meet without a seam as it scrolls.
std::uint32_t waterfall(int x, int y)
{
    const double phase = 2.0 * kPi * (double(x) + 0.6 * double(y)) / 40.0;
    const double streak = 0.5 + 0.5 * std::sin(phase) * std::sin(phase * 3.0 + 1.0);
    const int r = int(40 + 60 * streak), g = int(110 + 80 * streak), b = int(190 + 60 * streak);
    return 0xE0000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

// A teal urn: an oval with a soft edge and a lighter middle.
std::uint32_t urn(int x, int y)
{
    const double dx = (x + 0.5 - 20.0) / 20.0, dy = (y + 0.5 - 32.0) / 32.0;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double alpha = std::clamp((1.0 - d) * 20.0, 0.0, 1.0);
    const double light = 1.0 - 0.4 * d;
    const int r = int(25 * light), g = int(150 * light), b = int(150 * light);
    return std::uint32_t(std::lround(alpha * 255.0)) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 |
           std::uint32_t(b);
}

// A fresco: a framed picture of hills under a pale sky.
std::uint32_t fresco(int x, int y)
{
    if (x < 3 || y < 3 || x >= 61 || y >= 45)
        return 0xFF5A3A1Au;
    const double hill = 30.0 + 6.0 * std::sin(double(x) / 9.0);
    return double(y) > hill ? 0xFF4E8A3Cu : 0xFFBFD8EAu;
}

} // namespace

void MakeDemoDrawer(const fs::path& data)
{
    const fs::path objects = data / "Gui" / "objects";
    SavePaintedImage(objects / "waterfall.png", 160, 60, waterfall);
    SavePaintedImage(objects / "urn.png", 40, 64, urn);
    SavePaintedImage(objects / "fresco.png", 64, 48, fresco);
}
