#include "DemoRadio.h"

#include "DemoPixels.h"

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr int kDisplayWidth = 500;
constexpr int kDisplayHeight = 240;
constexpr int kDisplayLeft = 262;
constexpr int kDisplayTop = 120;

// Distance outside a box (negative inside), along the nearer side.
double BoxDistance(double x, double y, double left, double top, double right, double bottom)
{
    return std::max(std::max(left - x, x - right), std::max(top - y, y - bottom));
}

void DrawSet(const fs::path& folder)
{
    auto image = NewImage(1024, 768);
    const Rgb cabinet{0.32, 0.20, 0.12};
    const Rgb cloth{0.62, 0.52, 0.36};
    const Rgb screen{0.04, 0.10, 0.06};
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // The speaker cloth's weave under the display.
            const double weave = 0.5 + 0.25 * (std::sin(px * 0.9) + std::sin(py * 0.9));
            Rgb colour = Mix(cabinet, Mix(cloth, cabinet, weave * 0.4),
                             Coverage(BoxDistance(px, py, 120, 400, 904, 620)));
            colour = Mix(colour, screen,
                         Coverage(BoxDistance(px, py, kDisplayLeft, kDisplayTop, kDisplayLeft + kDisplayWidth,
                                              kDisplayTop + kDisplayHeight)));
            At(*image, x, y) = Argb(1.0, colour);
        }
    }
    Save(*image, folder / "background.jpg");
}

// A brass bezel round the display and faint grid lines on clear glass.
void DrawDisplay(const fs::path& folder)
{
    auto image = NewImage(kDisplayWidth, kDisplayHeight);
    const Rgb brass{0.78, 0.62, 0.30};
    const Rgb grid{0.30, 0.80, 0.40};
    for (int y = 0; y < kDisplayHeight; ++y) {
        for (int x = 0; x < kDisplayWidth; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double inner = BoxDistance(px, py, 10, 10, kDisplayWidth - 10, kDisplayHeight - 10);
            const bool grid_line = x % 50 == 0 || y % 40 == 0;
            const double bezel = Coverage(-inner);
            At(*image, x, y) = bezel > 0 ? Argb(bezel, brass) : Argb(grid_line ? 0.25 : 0.0, grid);
        }
    }
    Save(*image, folder / "display.png");
}

// Aged paper with a ruled margin.
void DrawCodeSheet(const fs::path& folder)
{
    constexpr int kWidth = 944;
    constexpr int kHeight = 560;
    auto image = NewImage(kWidth, kHeight);
    const Rgb paper{0.93, 0.87, 0.72};
    const Rgb stain{0.82, 0.72, 0.52};
    const Rgb rule{0.70, 0.30, 0.25};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            Rgb colour = Mix(paper, stain, 0.3 + 0.3 * std::sin(px / 53.0) * std::sin(py / 37.0));
            colour = Mix(colour, rule, Coverage(std::abs(px - 440.0) - 1.0));
            const double edge = BoxDistance(px, py, 4, 4, kWidth - 4, kHeight - 4);
            At(*image, x, y) = Argb(Coverage(edge), colour);
        }
    }
    Save(*image, folder / "background_1.png");
}

} // namespace

void MakeDemoRadio(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "radio";
    DrawSet(folder);
    DrawDisplay(folder);
    DrawCodeSheet(folder);
}
