#include "DemoTutor.h"

#include "PaintedImage.h"
#include "SweptTone.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFill = 0xF2E6C0;  // the frame's parchment
constexpr uint32_t kRim = 0x735426;   // its brown edge

uint32_t Alpha(double share)
{
    return static_cast<uint32_t>(std::lround(std::clamp(share, 0.0, 1.0) * 255.0)) << 24;
}

// Signed distance inside a box with rounded corners (positive inside).
double InsideRoundedBox(double x, double y, double width, double height, double radius)
{
    const double qx = std::max(std::abs(x - width / 2.0) - (width / 2.0 - radius), 0.0);
    const double qy = std::max(std::abs(y - height / 2.0) - (height / 2.0 - radius), 0.0);
    return radius - std::hypot(qx, qy);
}

// Parchment inside, a two-pixel brown rim, smooth transparent outside.
uint32_t Frame(double inside)
{
    return Alpha(inside + 0.5) | (inside < 2.0 ? kRim : kFill);
}

// The pointing frame: a 40-pixel-high box and below it a tail whose tip
// is the image's bottom row, 20 pixels in from the right edge.
uint32_t PointerFrame(int x, int y)
{
    constexpr double kWidth = 64, kBox = 40, kTipX = 64 - 20;
    const double px = x + 0.5, py = y + 0.5;
    if (py < kBox)
        return Frame(InsideRoundedBox(px, py, kWidth, kBox, 8));
    // The tail narrows from 16 pixels at the box to nothing at the tip.
    const double half = 8.0 * (64.0 - py) / (64.0 - kBox);
    return Frame(half - std::abs(px - kTipX));
}

// A soft light shape: opaque in the middle, fading out over its last
// eight pixels, so the veil opens with a soft edge.
void SaveRegion(const fs::path& path, int width, int height)
{
    SavePaintedImage(path, width, height, [width, height](int x, int y) {
        return Alpha(InsideRoundedBox(x + 0.5, y + 0.5, width, height, 16) / 8.0) | 0xFFFFFF;
    });
}

} // namespace

void MakeDemoTutor(const fs::path& data)
{
    SavePaintedImage(data / "images/controls/tutor_tooltip.png", 32, 32,
                     [](int x, int y) { return Frame(InsideRoundedBox(x + 0.5, y + 0.5, 32, 32, 8)); });
    SavePaintedImage(data / "images/controls/tutor_tooltip_pointer.png", 64, 64, PointerFrame);
    const fs::path images = data / "Gui/images";
    SaveRegion(images / "ghosts_region_without_dark.png", 144, 92);
    SaveRegion(images / "game_time_region_without_dark.png", 160, 40);
    SaveRegion(images / "score_region_without_dark.png", 160, 40);
    SaveRegion(images / "tasks_list_region_without_dark.png", 508, 100);
    SaveRegion(images / "bonus_task_region_without_dark.png", 200, 280);
    WriteWave(data / "sound/game/lesson.wav", SweptTone(0.45, 660.0, 990.0, 0.3));
}
