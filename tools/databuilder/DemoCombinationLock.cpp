#include "DemoCombinationLock.h"

#include "DemoPixels.h"
#include "PaintedImage.h"
#include "StripFrameTable.h"
#include "TextCoverage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kDrumWidth = 96;
constexpr int kDrumHeight = 140;
constexpr double kDrumRadius = 60;
constexpr int kDoorWidth = 480;
constexpr int kDoorHeight = 160;
// What is left of each leaf at the side of the door opened.
constexpr int kDoorLeafOpen = 40;

// A brass drum turning toward the viewer: ribs every tenth of a turn, moved
// on by an eighth of a rib per frame; the casing shows above and below.
void DrawDrum(const fs::path& folder)
{
    SavePaintedImage(folder / "roller.png", kDrumWidth, kDrumHeight * kDemoLockDrumFrames, [](int x, int y) {
        const int frame = y / kDrumHeight;
        const double dy = (y % kDrumHeight) + 0.5 - kDrumHeight / 2.0;
        const bool rim = x < 6 || x >= kDrumWidth - 6;
        if (std::abs(dy) >= kDrumRadius || rim)
            return Argb(1, Mix({0.20, 0.20, 0.22}, {0.35, 0.35, 0.38}, rim ? 0.8 : 0.2));
        const double theta = std::acos(-dy / kDrumRadius);
        const double rib = std::fmod(theta / (2 * kPi / 10) + frame / double(kDemoLockDrumFrames), 1.0);
        const double light = std::sin(theta);
        const Rgb brass = Mix({0.35, 0.26, 0.10}, {0.86, 0.70, 0.36}, light);
        return Argb(1, rib < 0.06 ? Mix(brass, {0.1, 0.08, 0.04}, 0.6) : brass);
    });
}

// Darkness toward the drum's top and bottom edges.
void DrawShadow(const fs::path& folder)
{
    SavePaintedImage(folder / "roller_shadow.png", kDrumWidth, kDrumHeight, [](int, int y) {
        const double t = std::abs(y + 0.5 - kDrumHeight / 2.0) / (kDrumHeight / 2.0);
        return Argb(std::clamp(t * t * 0.85, 0.0, 1.0), {0, 0, 0});
    });
}

// A soft highlight band above the drum's front, added to what is below.
void DrawReflex(const fs::path& folder)
{
    SavePaintedImage(folder / "roller_reflex.png", kDrumWidth, kDrumHeight, [](int x, int y) {
        const double band = std::exp(-std::pow((y + 0.5 - 48.0) / 7.0, 2.0));
        const double side = x < 6 || x >= kDrumWidth - 6 ? 0.0 : 1.0;
        const double level = 0.3 * band * side;
        return Argb(1, {level, level, level * 0.9});
    });
}

// Two steel leaves sliding apart, one frame each fifth of the way, over a
// lit compartment of red velvet that holds the aunt's sealed letter; open,
// the leaves stand back at the sides.
void DrawDoor(const fs::path& folder)
{
    SavePaintedImage(folder / "door.png", kDoorWidth * kDemoDoorFrames, kDoorHeight, [](int x, int y) {
        const int frame = x / kDoorWidth;
        const double local = (x % kDoorWidth) + 0.5;
        const double py = y + 0.5;
        const double half = kDoorWidth / 2.0;
        const double open = (half - kDoorLeafOpen) * frame / (kDemoDoorFrames - 1);
        // Positive on a leaf, by how far inside it.
        const double leaf = std::max(half - open - local, local - (half + open));
        const double light = std::exp(-std::pow((local - half) / 160.0, 2.0) - std::pow(py / 140.0, 2.0));
        Rgb inside = Mix({0.30, 0.05, 0.07}, {0.72, 0.22, 0.20}, light);
        const double middle = kDoorHeight / 2.0;
        const double letter = BoxDistance(local, py, half - 90, middle - 40, half + 90, middle + 40);
        const double flap = std::abs(local - half) * 0.45 - (py - (middle - 40));
        const double seal = std::hypot(local - half, py - (middle + 2)) - 10;
        inside = Mix(inside, Mix({0.80, 0.74, 0.60}, {0.96, 0.92, 0.80}, light), Coverage(letter));
        inside = Mix(inside, {0.70, 0.64, 0.50}, Coverage(letter) * Coverage(std::abs(flap) - 0.8));
        inside = Mix(inside, {0.62, 0.08, 0.06}, Coverage(seal));
        const bool rivet = std::fmod(py, 40.0) < 4 && std::fmod(local + 20, 40.0) < 4;
        const Rgb steel = rivet ? Rgb{0.25, 0.25, 0.27} : Mix({0.50, 0.52, 0.55}, {0.36, 0.37, 0.40}, py / kDoorHeight);
        return Argb(1, Mix(inside, steel, Coverage(-leaf)));
    });
    SaveStripFrameTable(folder / "door_anim.dat", kDemoDoorFrames, kDoorWidth, kDoorHeight);
}

} // namespace

void MakeDemoCombinationLock(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "combination_lock";
    // The aunt's slip of paper, pinned beside the rollers, gives the code
    // (the target of "combination_lock_1" in the texts).
    const TextCoverage code("DejaVu Serif", 44, false, L"2718");
    constexpr int kNoteLeft = 760, kNoteTop = 80, kNoteWidth = 200, kNoteHeight = 110;
    const int codeLeft = kNoteLeft + (kNoteWidth - code.Width()) / 2;
    const int codeTop = kNoteTop + 16 + (kNoteHeight - 16 - code.Height()) / 2;
    SavePaintedImage(folder / "background.jpg", 1024, 768, [&](int x, int y) {
        const double brushed = 0.04 * std::sin(y * 0.9 + std::sin(x * 0.05) * 2.0);
        const Rgb wall = Mix({0.28, 0.30, 0.33}, {0.40, 0.42, 0.45}, 0.5 + brushed + 0.3 * y / 768.0);
        const double pin = std::hypot(x + 0.5 - (kNoteLeft + kNoteWidth / 2.0), y + 0.5 - (kNoteTop + 10.0)) - 6.0;
        const bool paper = x >= kNoteLeft && x < kNoteLeft + kNoteWidth && y >= kNoteTop && y < kNoteTop + kNoteHeight;
        if (!paper && pin > 0.5)
            return Argb(1, wall);
        const Rgb note = Mix({0.93, 0.89, 0.76}, {0.16, 0.18, 0.38}, code.At(x - codeLeft, y - codeTop));
        return Argb(1, Mix(note, {0.75, 0.12, 0.10}, Coverage(pin)));
    });
    DrawDrum(folder);
    DrawShadow(folder);
    DrawReflex(folder);
    DrawDoor(folder);
}
