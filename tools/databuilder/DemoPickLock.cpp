/*
 * Paints the door, plate, key, handle and hint pictures of the lock game, writes the frame table
 * of the handle strip and adds two short sounds. Apart from the door, shapes are signed distances
 * in pixels, negative inside, taken at pixel centres. The smaller of two distances joins two
 * shapes, and Coverage turns the result into alpha. The strip and its table are built from the
 * same frame constants and have to stay in step.
 */
#include "DemoPickLock.h"

#include "DemoPixels.h"
#include "DemoTones.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

// The cell of one handle frame, used both to paint the strip and to write its table.
constexpr int kHandleWidth = 170;
constexpr int kHandleHeight = 170;

// Negative inside a rectangle centred on (cx, cy), with hw and hh as half its width and height.
// Beyond a corner it gives the larger of the two overshoots, not the true distance, so a widened
// box keeps square corners.
double Box(double x, double y, double cx, double cy, double hw, double hh)
{
    return std::max(std::abs(x - cx) - hw, std::abs(y - cy) - hh);
}

// Distance to the segment from (ax, ay) to (bx, by), less the half width.
double Bar(double x, double y, double ax, double ay, double bx, double by, double half_width)
{
    const double vx = bx - ax, vy = by - ay;
    // The nearest point's place along the segment, held between the ends, which rounds them off.
    // The two ends must differ, or this divides by zero.
    const double t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(x - ax - vx * t, y - ay - vy * t) - half_width;
}

// Planks of an old door.
void DrawDoor(const fs::path& folder)
{
    auto image = NewImage(1024, 768);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const int plank = x / 128;
            const bool seam = x % 128 < 3;
            // The plank number shifts the wave, so the grain breaks at each seam instead of
            // running on across the door.
            const double grain = 0.5 + 0.5 * std::sin(x * 0.21 + std::sin(y * 0.013 + plank) * 3.0);
            const Rgb wood = Mix({0.32, 0.19, 0.10}, {0.45, 0.29, 0.15}, grain * 0.6 + (plank % 3) * 0.12);
            At(*image, x, y) = Argb(1.0, seam ? Rgb{0.12, 0.07, 0.04} : wood);
        }
    }
    Save(*image, folder / "background.jpg");
}

// The iron plate below the keyhole, drawn over the key at (362, 396).
void DrawFront(const fs::path& folder)
{
    auto image = NewImage(300, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Taking 10 off widens the 280 x 180 box by 10 on each side, to the full 300 x 200
            // picture.
            const double plate = Box(px, py, 150, 100, 140, 90) - 10;
            double rivet = 1e9;
            for (double rx : {30.0, 270.0})
                for (double ry : {30.0, 170.0})
                    rivet = std::min(rivet, std::hypot(px - rx, py - ry) - 7);
            const Rgb iron = Mix({0.18, 0.18, 0.2}, {0.35, 0.35, 0.38}, py / 200.0);
            At(*image, x, y) = Argb(Coverage(plate), rivet < 0 ? Rgb{0.55, 0.55, 0.58} : iron);
        }
    }
    Save(*image, folder / "background_1.png");
}

// Upright: a ring for the grip at the top, a shaft and the bit at the bottom.
void DrawKey(const fs::path& folder)
{
    auto image = NewImage(36, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 36; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // A hoop from radius 7 to 17, reaching down to row 37; the shaft starts at row 36, so
            // the two join.
            const double ring = std::abs(std::hypot(px - 18, py - 20) - 12) - 5;
            const double shaft = Box(px, py, 18, 118, 3.5, 82);
            const double bit = Box(px, py, 26, 186, 8, 8);
            const double d = std::min({ring, shaft, bit});
            // Adding 2 moves the colour's edge two pixels inward, which leaves a darker rim around
            // the key.
            At(*image, x, y) = Argb(Coverage(d), Mix({0.55, 0.42, 0.12}, {0.9, 0.78, 0.35}, Coverage(d + 2)));
        }
    }
    Save(*image, folder / "key.png");
}

// A lever on its rose, pointing a little further down in each frame.
void DrawHandle(const fs::path& folder)
{
    auto image = NewImage(kHandleWidth * kDemoHandleFrames, kHandleHeight);
    for (int frame = 0; frame < kDemoHandleFrames; ++frame) {
        // Radians, with y pointing down: frame 0 points slightly above the horizontal, and each
        // frame adds 0.09.
        const double angle = -0.25 + 0.09 * frame;
        // When level, the lever ends at 160 and its round end at 169, just inside the 170 pixel
        // cell; a longer one would be cut off there.
        const double ex = 40 + std::cos(angle) * 120, ey = 40 + std::sin(angle) * 120;
        for (int y = 0; y < kHandleHeight; ++y) {
            for (int x = 0; x < kHandleWidth; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double rose = std::hypot(px - 40, py - 40) - 26;
                const double lever = Bar(px, py, 40, 40, ex, ey, 9);
                const double d = std::min(rose, lever);
                const Rgb brass = Mix({0.5, 0.36, 0.1}, {0.85, 0.7, 0.3}, Coverage(d + 3));
                At(*image, frame * kHandleWidth + x, y) = Argb(Coverage(d), rose < 0 ? Mix(brass, {0.3, 0.2, 0.05}, 0.3)
                                                                                         : brass);
            }
        }
    }
    Save(*image, folder / "door_handle.png");
}

// Writes the lowest byte first whatever the machine's own byte order; the unsigned cast keeps the
// shifts free of sign bits.
void Put4(std::ofstream& out, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.put(char((uint32_t(value) >> (8 * i)) & 0xFF));
}

// The strip's frame table: a version byte, the count, each frame's
// rectangle and offset, then the frame size.
void WriteHandleFrames(const fs::path& folder)
{
    // An ofstream creates no folders, so the target folder must exist by now.
    std::ofstream out(folder / "door_handle_anim.dat", std::ios::binary);
    out.put(1);
    Put4(out, kDemoHandleFrames);
    for (int frame = 0; frame < kDemoHandleFrames; ++frame) {
        out.put(1);
        // Left, top, right and bottom, then a zero offset; the right and bottom edges lie one past
        // the last pixel. Frame 1 gives 170, 0, 340, 170, 0, 0.
        for (int value : {frame * kHandleWidth, 0, (frame + 1) * kHandleWidth, kHandleHeight, 0, 0})
            Put4(out, value);
    }
    Put4(out, kHandleWidth);
    Put4(out, kHandleHeight);
}

// A curved arrow round the keyhole, and an arrow pointing into it.
void DrawHints(const fs::path& folder)
{
    auto turn = NewImage(64, 64);
    auto push = NewImage(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double a = std::atan2(py - 32, px - 32);
            // Angles above 2.2 radians, at the lower left as y points down, are forced outside the
            // shape. That opens the gap in the circle where the arrow's head is laid.
            const double arc = std::max(std::abs(std::hypot(px - 32, py - 32) - 20) - 4, a > 2.2 ? 1.0 : -1.0);
            const double head = Bar(px, py, 12, 50, 22, 36, 3);
            At(*turn, x, y) = Argb(Coverage(std::min(arc, head)), {0.95, 0.9, 0.7});
            const double shaft = Bar(px, py, 32, 6, 32, 50, 4);
            // Two bars meeting at (32, 56), just below the shaft's end, form the downward point.
            const double tip = std::min(Bar(px, py, 32, 56, 18, 40, 3), Bar(px, py, 32, 56, 46, 40, 3));
            At(*push, x, y) = Argb(Coverage(std::min(shaft, tip)), {0.95, 0.9, 0.7});
        }
    }
    Save(*turn, folder / "action_rotation_hint.png");
    Save(*push, folder / "action_pushing_hint.png");
}

} // namespace

void MakeDemoPickLock(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "pick_lock";
    DrawDoor(folder);
    DrawFront(folder);
    DrawKey(folder);
    DrawHandle(folder);
    // Describes the strip painted just before; a change to the frame layout in DrawHandle needs
    // the same change here.
    WriteHandleFrames(folder);
    DrawHints(folder);
    const fs::path sounds = data / "sound" / "game" / "PickLock";
    WriteWave(sounds / "success_lock_click.wav", Glide(1400, 900, 0.06, 40, 0.5));
    WriteWave(sounds / "lock_click_warning.wav", Glide(300, 200, 0.1, 30, 0.6));
}
