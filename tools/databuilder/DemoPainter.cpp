/*
 * Paints a brown wall with a pale canvas crossed by three wavy strokes, pixel by pixel, and saves
 * it as one picture.
 */
#include "DemoPainter.h"

#include "DemoPixels.h"

#include <cmath>

namespace fs = std::filesystem;
using namespace demo_pixels;

void MakeDemoPainter(const fs::path& data)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    auto image = NewImage(kWidth, kHeight);
    const Rgb wall{0.35, 0.25, 0.18};
    const Rgb canvas{0.95, 0.93, 0.86};
    const Rgb strokes[] = {{0.8, 0.2, 0.2}, {0.2, 0.4, 0.8}, {0.9, 0.7, 0.1}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool on_canvas = x >= 212 && x < 812 && y >= 134 && y < 634;
            Rgb colour = on_canvas ? canvas : wall;
            for (int i = 0; on_canvas && i < 3; ++i) {
                // The centre lines run at rows 304, 384 and 464 and swing by 30; with the half
                // width of 6 the strokes stay well inside the canvas's rows 134 to 633.
                const double wave = 384.0 + 80.0 * (i - 1) + 30.0 * std::sin((x + 90.0 * i) / 60.0);
                colour = Mix(colour, strokes[i], Coverage(std::abs(y - wave) - 6.0));
            }
            At(*image, x, y) = Argb(1.0, colour);
        }
    }
    Save(*image, data / "Gui" / "MiniGames" / "painter" / "background.jpg");
}
