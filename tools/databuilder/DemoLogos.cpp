#include "DemoLogos.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Logo
{
    const char* file;
    double red, green, blue; // the emblem's colour
    int rings;               // concentric rings of the emblem
    double tilt;             // slant of the bars beside it, in pixels per row
};

uint32_t Channel(double value)
{
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// A dark vertical gradient, a ringed disc in the middle and slanted bars on
// both sides: plain shapes that tell the three logos apart at a glance.
void DrawLogo(const Logo& logo, const std::filesystem::path& folder)
{
    Vorn::ImageLib::Image image;
    if (!image.Allocate(kWidth, kHeight))
        throw std::runtime_error("cannot make a logo image");
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double shade = 0.05 + 0.15 * y / kHeight;
            double r = shade, g = shade, b = shade * 1.4;
            const double distance = std::hypot(x - kWidth / 2.0, y - kHeight / 2.0);
            const double band = distance / 140.0 * logo.rings;
            if (distance < 140.0 && static_cast<int>(band) % 2 == 0) {
                r = logo.red;
                g = logo.green;
                b = logo.blue;
            }
            const double slant = x + logo.tilt * y;
            if ((x < 180 || x >= kWidth - 180) && static_cast<int>(slant / 24.0) % 3 == 0) {
                r = 0.5 * (r + logo.red);
                g = 0.5 * (g + logo.green);
                b = 0.5 * (b + logo.blue);
            }
            image.mBits[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] =
                0xFF000000u | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
        }
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / logo.file;
    if (!Vorn::ImageLib::SavePNG(path.string(), image))
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void DrawDemoLogos(const std::filesystem::path& folder)
{
    const Logo logos[] = {
        {"publisher.png", 0.90, 0.60, 0.15, 3, 0.5},
        {"publisher2.png", 0.20, 0.65, 0.90, 5, -0.5},
        {"developer.png", 0.35, 0.85, 0.40, 7, 1.0},
    };
    for (const Logo& logo : logos)
        DrawLogo(logo, folder);
}
