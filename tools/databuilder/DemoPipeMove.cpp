/*
 * Builds the pipe-moving game's pictures from formulas and its sounds from tone glides. The pipe
 * is one signed distance turned into colour and alpha, and both masks are computed from the same
 * cut columns. Picture and masks share one size, so a pixel position means the same place in all
 * three, and moving a cut moves flange, strip edge and joint together. A failed image save throws
 * and ends the run, leaving the files written so far.
 */
#include "DemoPipeMove.h"

#include "DemoPixels.h"
#include "DemoTones.h"
#include "WaveWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr int kWidth = 944;
constexpr int kHeight = 400;
constexpr int kAxis = 300;
constexpr double kRadius = 30.0;
constexpr double kFlange = 36.0;
// Where the strips of the cutting mask meet, left to right.
constexpr std::array<int, 6> kCuts = {184, 304, 424, 544, 664, 784};
// The joints' colours, one per cut.
constexpr std::array<uint32_t, 6> kJointColours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                   0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
// The five loose pieces' colours in the cutting mask.
constexpr std::array<uint32_t, 5> kPieceColours = {0xFF804020, 0xFF208040, 0xFF402080, 0xFF808000, 0xFF008080};

// Signed distance to the pipe: the run with flanges at every cut, a valve
// wheel at the start and a drain funnel at the end.
double PipeDistance(double x, double y)
{
    const double dy = std::abs(y - kAxis);
    // The larger of two distances keeps only the overlap, here the band around the axis ended at x
    // = 60 and x = 880; the smaller of two, as used below, joins shapes.
    double d = std::max(dy - kRadius, std::max(60.0 - x, x - 880.0));
    for (int cut : kCuts)
        d = std::min(d, std::max(dy - kFlange, std::abs(x - cut) - 8.0));
    // The wheel's rim is a ring from 34 to 46 pixels around the start of the run; its spokes are
    // two crossing bars 8 pixels wide.
    const double wheel = std::abs(std::hypot(x - 60.0, y - kAxis) - 40.0) - 6.0;
    const double spoke = std::max(std::hypot(x - 60.0, y - kAxis) - 40.0,
                                  std::min(std::abs(x - 60.0), std::abs(y - kAxis)) - 4.0);
    // The half height grows from 30 at x = 870 to 78 at x = 930, so the funnel reaches down to y =
    // 378 and still fits the 400 rows.
    const double funnel = std::max(std::abs(y - kAxis) - (kRadius + (x - 870.0) * 0.8), std::max(870.0 - x, x - 930.0));
    return std::min({d, wheel, spoke, funnel});
}

uint32_t PipePixel(double x, double y)
{
    const double d = PipeDistance(x, y);
    const double shade = 0.5 + 0.5 * std::cos((y - kAxis) / kFlange * 1.4);
    const Rgb copper = Mix({0.45, 0.22, 0.08}, {0.95, 0.62, 0.34}, shade);
    // Full copper starts 2.5 pixels inside the edge, which leaves a dark outline about two pixels
    // wide.
    return Argb(Coverage(d), Mix({0.3, 0.15, 0.05}, copper, Coverage(d + 2.0)));
}

void DrawPipe(const fs::path& folder)
{
    auto image = NewImage(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            At(*image, x, y) = PipePixel(x + 0.5, y + 0.5);
    Save(*image, folder / "pipe.png");
}

// Vertical strips: white up to the first cut, black from the last.
void DrawCuttingMask(const fs::path& folder)
{
    auto image = NewImage(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        // Counts the cuts at or left of x, so a cut column belongs to the strip on its right: x =
        // 183 gives 0, x = 184 gives 1 and x = 784 gives 6.
        const int strip = int(std::upper_bound(kCuts.begin(), kCuts.end(), x) - kCuts.begin());
        uint32_t colour = 0xFFFFFFFF;
        if (strip == int(kCuts.size()))
            colour = 0xFF000000;
        else if (strip > 0)
            colour = kPieceColours[std::size_t(strip - 1)];
        for (int y = 0; y < kHeight; ++y)
            At(*image, x, y) = colour;
    }
    Save(*image, folder / "cutting_mask.png");
}

// Both pieces of a cut carry a joint on their edge column, in the cut's colour.
void DrawMarkingMask(const fs::path& folder)
{
    auto image = NewImage(kWidth, kHeight);
    // The cut at 184 marks columns 183 and 184, the last of one strip and the first of the next,
    // in rows 270 to 329. Other pixels keep the zero from NewImage.
    for (std::size_t i = 0; i < kCuts.size(); ++i)
        for (int y = kAxis - int(kRadius); y < kAxis + int(kRadius); ++y)
            for (int x : {kCuts[i] - 1, kCuts[i]})
                At(*image, x, y) = kJointColours[i];
    Save(*image, folder / "marking_mask.png");
}

void DrawBackground(const fs::path& folder)
{
    auto image = NewImage(1024, 768);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const int row = y / 32;
            // Odd rows are shifted by 32, half a brick, so their upright joints fall between those
            // of the even rows.
            const bool mortar = y % 32 < 3 || (x + (row % 2) * 32) % 64 < 3;
            const Rgb brick = Mix({0.35, 0.16, 0.12}, {0.48, 0.24, 0.16}, double((x / 64 + row * 7) % 5) / 4.0);
            At(*image, x, y) = Argb(1.0, mortar ? Rgb{0.55, 0.52, 0.48} : Mix(brick, {0.1, 0.08, 0.08}, y / 1536.0));
        }
    }
    Save(*image, folder / "background.jpg");
}

// A round glow: the welding spark and the water drop.
void DrawGlow(const fs::path& path, int size, const Rgb& core, const Rgb& rim)
{
    auto image = NewImage(size, size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            // The clamp keeps the corners, where d exceeds 1, transparent; the rim colour is
            // reached at two thirds of the radius.
            At(*image, x, y) = Argb(std::clamp(1.0 - d, 0.0, 1.0), Mix(core, rim, std::min(d * 1.5, 1.0)));
        }
    }
    Save(*image, path);
}

} // namespace

void MakeDemoPipeMove(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "pipe_move";
    DrawPipe(folder);
    DrawCuttingMask(folder);
    DrawMarkingMask(folder);
    DrawBackground(folder);
    DrawGlow(folder / "welding.png", 24, {1.0, 1.0, 0.9}, {1.0, 0.5, 0.1});
    DrawGlow(folder / "leak.png", 16, {0.85, 0.95, 1.0}, {0.2, 0.5, 1.0});
    const fs::path sounds = data / "sound" / "game" / "PipeMove";
    WriteWave(sounds / "element_catch.wav", Glide(500, 650, 0.08, 30));
    WriteWave(sounds / "element_start_attaching.wav", Glide(400, 600, 0.15, 20));
    WriteWave(sounds / "element_attached.wav", Glide(300, 220, 0.12, 30, 0.3));
    WriteWave(sounds / "element_start_welding.wav", Glide(2000, 1500, 0.4, 6, 0.8));
    WriteWave(sounds / "element_start_detaching.wav", Glide(600, 400, 0.15, 20));
    WriteWave(sounds / "element_detached.wav", Glide(250, 180, 0.15, 25, 0.4));
}
