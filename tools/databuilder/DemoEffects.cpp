/*
 * Paints the coin, purse and star animations and writes the purse's two sounds. Each picture is a
 * strip of square frames stacked downwards: the pixel functions take the frame from y / size and
 * the place within it from y % size. The frame constants set both the strip's height and the pace
 * of the motion, so changing one keeps the two in step.
 */
#include "DemoEffects.h"

#include "DemoPixels.h"
#include "PaintedImage.h"
#include "SweptTone.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCoinSize = 32;
constexpr int kCoinFrames = 8;
constexpr int kPurseSize = 64;
constexpr int kPurseFrames = 6;
constexpr int kStarSize = 16;
constexpr int kStarFrames = 4;

using demo_pixels::Coverage;

// A gold coin turning about its vertical axis: the disc narrows to its rim
// and widens again over the frames.
uint32_t Coin(int x, int y)
{
    const int frame = y / kCoinSize;
    // Eight frames make half a turn, and as both sides look alike frame 0 follows frame 7
    // smoothly. At frame 4 the cosine is practically 0; the floor of 0.12 keeps the division below
    // usable and leaves a sliver about 3 pixels wide.
    const double squeeze = std::max(0.12, std::fabs(std::cos(frame * kPi / kCoinFrames)));
    // Stretching the coordinate narrows the disc, so the radius tests below can stay those of a
    // circle.
    const double cx = (x + 0.5 - kCoinSize / 2.0) / squeeze;
    const double cy = y % kCoinSize + 0.5 - kCoinSize / 2.0;
    const double r = std::hypot(cx, cy);
    const double alpha = Coverage(r - 14.0);
    const double rim = r > 11.0 ? 0.75 : 1.0;
    return demo_pixels::Argb(alpha, {rim, 0.8 * rim, 0.2 * rim});
}

// A leather purse that sags as its coins leave: the gold at its mouth
// sinks frame by frame.
uint32_t Purse(int x, int y)
{
    const int frame = y / kPurseSize;
    const double cx = x + 0.5 - kPurseSize / 2.0;
    const double cy = y % kPurseSize + 0.5;
    // An ellipse of radii 26 and 22 around (0, 40), its distance scaled back to pixels by the
    // smaller radius.
    const double bag = Coverage(std::hypot(cx / 26.0, (cy - 40.0) / 22.0) * 22.0 - 22.0);
    const double neck = Coverage(std::max(std::fabs(cx) - 10.0, std::fabs(cy - 16.0) - 4.0));
    const double fill = 1.0 - double(frame) / (kPurseFrames - 1);
    // The centre stays put and the radius shrinks, from 9 pixels in frame 0 to 1.8 in frame 4.
    const double gold = Coverage(std::hypot(cx, cy - 12.0) - 9.0 * fill);
    // Gold is tested first so that it covers the neck; the check on `fill` keeps the last frame
    // empty.
    if (gold > 0.0 && fill > 0.0)
        return demo_pixels::Argb(gold, {1.0, 0.82, 0.2});
    return demo_pixels::Argb(std::max(bag, neck), {0.45, 0.27, 0.12});
}

// A four-pointed star that twinkles over the frames, in the given tint.
uint32_t Star(int x, int y, double r, double g, double b)
{
    const int frame = y / kStarSize;
    // Frames 0 and 3 have size 0.81, frames 1 and 2 0.98. Staying below 1 keeps the glow, 8 pixels
    // at full size, within its 16-pixel frame.
    const double size = 0.55 + 0.45 * std::sin((frame + 1) * kPi / (kStarFrames + 1));
    const double cx = std::fabs(x + 0.5 - kStarSize / 2.0) / size;
    const double cy = std::fabs(y % kStarSize + 0.5 - kStarSize / 2.0) / size;
    // Grows slowly along the axes and fast along the diagonals, which makes the points: the limit
    // of 1.2 is reached 4.8 pixels out on an axis but at about (1, 1) on a diagonal.
    const double ray = std::min(cx * 4.0 + cy, cy * 4.0 + cx) / 4.0;
    const double glow = std::clamp(1.0 - std::hypot(cx, cy) / 8.0, 0.0, 1.0);
    const double light = std::max(Coverage(ray - 1.2), glow * glow);
    return demo_pixels::Argb(1.0, {r * light, g * light, b * light});
}

} // namespace

void MakeDemoEffects(const fs::path& data)
{
    const fs::path images = data / "Gui" / "images";
    SavePaintedImage(images / "coin.png", kCoinSize, kCoinSize * kCoinFrames, Coin);
    SavePaintedImage(images / "purse.png", kPurseSize, kPurseSize * kPurseFrames, Purse);

    // Stars are drawn additively: black adds nothing.
    struct Tint
    {
        const char* name;
        double r, g, b;
    };
    const Tint stars[] = {{"star_take.png", 1.0, 0.95, 0.7},      {"star_open.png", 0.7, 0.9, 1.0},
                          {"star_inside.png", 1.0, 1.0, 1.0},     {"star_tip.png", 0.6, 1.0, 0.6},
                          {"star_coin_trail.png", 1.0, 0.85, 0.3}, {"star_explosion.png", 1.0, 0.7, 0.2}};
    for (const Tint& tint : stars)
        SavePaintedImage(images / "effects" / tint.name, kStarSize, kStarSize * kStarFrames,
                         [&tint](int x, int y) { return Star(x, y, tint.r, tint.g, tint.b); });

    const fs::path sounds = data / "sound" / "game" / "Purse";
    WriteWave(sounds / "coin_start.wav", SweptTone(0.12, 1500.0, 1900.0, 0.05));
    WriteWave(sounds / "coin_finish.wav", SweptTone(0.3, 2200.0, 2600.0, 0.1));
}
