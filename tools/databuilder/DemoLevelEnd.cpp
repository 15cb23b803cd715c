/*
 * Makes the pictures and sounds for the end of a level. Both pictures are computed pixel by pixel,
 * the panel by a small inline function and the background by House, which tests its regions from
 * front to back. The sounds are single swept tones, apart from the last, which Complete mixes from
 * two.
 */
#include "DemoLevelEnd.h"

#include "PaintedImage.h"
#include "PcmSound.h"
#include "SweptTone.h"
#include "WaveWriter.h"

#include <cmath>
#include <cstdint>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Where the room's scene ends up: the common skin's destination box.
constexpr int kBoxLeft = 352;
constexpr int kBoxTop = 232;
// With the height below, the same 4:3 shape as the full picture, at 0.3125 of its size.
constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 240;

uint32_t Rgb(int r, int g, int b)
{
    // Each channel must stay within 0 to 255, or its bits spill into the others. Alpha is always
    // full, which suits the background's JPEG, a format without transparency.
    return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// Dusk sky, a lawn, the house's front with a gable, and the dark frame of
// the finished room in its middle.
uint32_t House(int x, int y)
{
    const bool frame = x >= kBoxLeft - 8 && x < kBoxLeft + kBoxWidth + 8 && y >= kBoxTop - 8 &&
                       y < kBoxTop + kBoxHeight + 8;
    if (frame)
        return x >= kBoxLeft && x < kBoxLeft + kBoxWidth && y >= kBoxTop && y < kBoxTop + kBoxHeight
                   ? Rgb(16, 12, 10)
                   : Rgb(190, 150, 70);
    // Multiplying before dividing keeps the slope in whole numbers: the ridge is at 120 for x =
    // 512, and at x = 152 it is 120 + 360 * 60 / 360 = 180, the wall's top.
    const int gable = 120 + std::abs(x - kWidth / 2) * 60 / 360;
    const bool wall = x >= 152 && x < 872 && y >= 180 && y < 620;
    const bool roof = x >= 152 && x < 872 && y >= gable && y < 180;
    if (wall)
        return Rgb(150, 120, 100);
    if (roof)
        return Rgb(90, 50, 45);
    if (y >= 620)
        return Rgb(50, 90 + (y - 620) / 4, 45);
    return Rgb(40 + y / 8, 50 + y / 10, 110 - y / 12);
}

// Two notes a fifth apart, the second entering halfway.
PcmSound Complete()
{
    PcmSound first = SweptTone(0.6, 523.25, 523.25, 0.25);
    const PcmSound second = SweptTone(0.3, 783.99, 783.99, 0.15);
    // The second note must fit in what is left after this point, as the loop adds without growing
    // the first: half of 0.6 seconds leaves exactly its 0.3.
    const size_t start = first.samples.size() / 2;
    for (size_t i = 0; i < second.samples.size(); ++i)
        first.samples[start + i] += second.samples[i];
    return first;
}

} // namespace

void MakeDemoLevelEnd(const fs::path& data)
{
    SavePaintedImage(data / "images" / "dialogs" / "level_end.png", 680, 500, [](int x, int y) {
        const bool edge = x < 2 || y < 2 || x >= 678 || y >= 498;
        return edge ? Rgb(216, 166, 64) : Rgb(38, 60, 52);
    });
    SavePaintedImage(data / "images" / "scaling" / "background.jpg", kWidth, kHeight, House);

    const fs::path sounds = data / "sound" / "game" / "ScalingGameScreen";
    fs::create_directories(sounds);
    WriteWave(sounds / "interface_disappear.wav", SweptTone(0.35, 900.0, 300.0, 0.2));
    WriteWave(sounds / "scaling.wav", SweptTone(0.8, 220.0, 660.0, 0.6));
    WriteWave(sounds / "complete.wav", Complete());
}
