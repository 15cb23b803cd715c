/*
 * Makes the walking game's pictures and its two data files from one shared layout. The background
 * draws the same walls that WriteFiles stores as obstacles, so what the player sees and what the
 * game loads agree as long as both read DemoWalkWalls. Shapes are computed as distances in pixels,
 * which Coverage turns into soft edges.
 */
#include "DemoWalk.h"

#include "DemoPixels.h"
#include "DemoWalkLayout.h"
#include "PaintedImage.h"
#include "StripFrameTable.h"

#include "minigames/walk/WalkDataFiles.h"
#include "minigames/walk/WalkEnemyPath.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFinishFrames = 8;
constexpr int kFinishSize = 64;
constexpr int kVisionWidth = 150;
constexpr int kVisionHeight = 180;

// Projects the point onto the wall's line and clamps the foot to the wall's ends, so ends come out
// round. For a wall from (0, 0) to (100, 0) and the point (130, 40), t is cut from 1.3 to 1 and
// the distance is 50. The two ends must differ, as the squared length is the divisor.
double DistanceToSegment(double x, double y, const DemoWalkWall& wall)
{
    const double dx = wall.bx - wall.ax;
    const double dy = wall.by - wall.ay;
    const double t = std::clamp(((x - wall.ax) * dx + (y - wall.ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - wall.ax - dx * t, y - wall.ay - dy * t);
}

// Parquet boards, the walls as dark beams, the fences as light rails with
// posts, and a chalk ring where the finish lies.
void DrawBackground(const fs::path& folder)
{
    SavePaintedImage(folder / "background.jpg", 1024, 768, [](int px, int py) {
        const double x = px + 0.5;
        const double y = py + 0.5;
        // Odd rows count one board further, so the three shades shift from row to row: x = 200, y
        // = 20 gives 3 + 1 = 4, the second shade.
        const int board = static_cast<int>(x / 64) + static_cast<int>(y / 16) % 2;
        const double grain = 0.03 * std::sin(x * 0.21 + 3 * std::sin(y * 0.05 + board));
        Rgb colour = Mix({0.55, 0.40, 0.25}, {0.62, 0.47, 0.30}, (board % 3) / 3.0 + grain);
        // Pixel centres lie at a half, so just the first column or row of a board passes, a seam
        // one pixel wide.
        if (std::fmod(x, 64) < 1 || std::fmod(y, 16) < 1)
            colour = Mix(colour, {0.3, 0.2, 0.12}, 0.5);
        const double ring = std::abs(std::hypot(x - kDemoWalkFinish.first, y - kDemoWalkFinish.second) - 30);
        colour = Mix(colour, {0.95, 0.95, 0.9}, Coverage(ring - 1.5));
        // Walls come after the ring and so cover it where they meet.
        for (const DemoWalkWall& wall : DemoWalkWalls()) {
            const double d = DistanceToSegment(x, y, wall);
            if (wall.opaque) {
                colour = Mix(colour, {0.18, 0.16, 0.17}, Coverage(d - 5));
            } else {
                // Posts repeat every 20 pixels from the wall's first end: 42 pixels along leaves
                // 2, a post 8 wide, while 50 leaves 10, plain rail 4 wide.
                const bool post = std::fmod(std::hypot(x - wall.ax, y - wall.ay), 20) < 5;
                colour = Mix(colour, {0.85, 0.8, 0.6}, Coverage(d - (post ? 4 : 2)));
            }
        }
        return Argb(1, colour);
    });
}

// A round token with a light rim.
void DrawToken(const fs::path& path, const Rgb& colour)
{
    SavePaintedImage(path, kDemoWalkTokenSize, kDemoWalkTokenSize, [&](int px, int py) {
        const double r = kDemoWalkTokenSize / 2.0;
        const double d = std::hypot(px + 0.5 - r, py + 0.5 - r);
        // The disc stops one pixel short of the image's edge, leaving room for its soft border;
        // the rim is a ring 2 pixels wide, 3 in from the edge.
        return Argb(Coverage(d - (r - 1)), Mix(colour, {1, 1, 1}, Coverage(std::abs(d - (r - 3)) - 1)));
    });
}

// A soft yellow cone from the middle of the bottom edge to the top edge,
// fading with the distance.
void DrawVisionSector(const fs::path& path)
{
    SavePaintedImage(path, kVisionWidth, kVisionHeight, [](int px, int py) {
        const double dx = px + 0.5 - kVisionWidth / 2.0;
        const double up = kVisionHeight - (py + 0.5);
        const double half = std::atan2(kVisionWidth / 2.0, double(kVisionHeight));
        // Multiplying the angle beyond the cone's side by the height turns it into roughly a
        // distance in pixels, so the sides are equally soft near the tip and far from it.
        const double edge = (std::abs(std::atan2(dx, up)) - half) * up;
        const double fade = std::hypot(dx, up) / kVisionHeight;
        // The second Coverage ends the cone in an arc 180 pixels from the tip, and the opacity
        // falls from 0.45 there to 0.18 at the arc.
        return Argb(0.45 * Coverage(edge) * Coverage((fade - 1) * kVisionHeight) * (1 - 0.6 * fade),
                    {1.0, 0.9, 0.3});
    });
}

// A ring that pulses out and back over the frames, side by side.
void DrawFinish(const fs::path& folder)
{
    SavePaintedImage(folder / "finish.png", kFinishSize * kFinishFrames, kFinishSize, [](int px, int py) {
        const int frame = px / kFinishSize;
        // Runs from 0 at frame 0 to 1 at frame 4 and back, so the last frame leads into the first.
        // The widest ring reaches 26 + 2.5 pixels from the centre, inside its cell's 32, and does
        // not spill into the next frame.
        const double phase = 0.5 - 0.5 * std::cos(2 * kPi * frame / kFinishFrames);
        const double d = std::hypot(px % kFinishSize + 0.5 - kFinishSize / 2.0, py + 0.5 - kFinishSize / 2.0);
        const double radius = 14 + 12 * phase;
        return Argb(Coverage(std::abs(d - radius) - 2.5) * (1 - 0.5 * phase), {0.3, 1.0, 0.4});
    });
    // The table must describe the strip just painted, so both use the same frame count and size.
    SaveStripFrameTable(folder / "finish_anim.dat", kFinishFrames, kFinishSize, kFinishSize);
}

void WriteFiles(const fs::path& folder)
{
    std::vector<vantr::walk::WallSegment> walls;
    for (const DemoWalkWall& wall : DemoWalkWalls())
        walls.push_back({{wall.ax, wall.ay}, {wall.bx, wall.by}, wall.opaque});
    vantr::walk::WalkDataFiles::save_obstacles((folder / "obstacles.dat").string(), walls);

    vantr::walk::WalkDataFiles::Paths paths;
    for (const DemoWalkPath& demo : DemoWalkPaths()) {
        auto path = std::make_shared<vantr::walk::WalkEnemyPath>();
        for (const DemoWalkPoint& point : demo.points) {
            // The point goes in with no rotations; the loop below then adds its turns, in order,
            // to this last entry.
            path->points.push_back({{point.x, point.y}, {}});
            for (const DemoWalkTurn& turn : point.turns)
                path->points.back().rotations.push_back({turn.dangle, turn.dtime});
        }
        path->circular = demo.circular;
        paths.push_back(path);
    }
    vantr::walk::WalkDataFiles::save_enemies((folder / "enemies.dat").string(), paths);
}

} // namespace

void MakeDemoWalk(const fs::path& data)
{
    const fs::path folder = data / "Gui" / "MiniGames" / "walk";
    DrawBackground(folder);
    DrawToken(folder / "hero.png", {0.2, 0.45, 0.95});
    DrawToken(folder / "enemy.png", {0.85, 0.15, 0.15});
    DrawVisionSector(folder / "vision_sector.png");
    DrawFinish(folder);
    WriteFiles(folder);
}
