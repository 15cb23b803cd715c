/*
 * Draws the painting board's pictures and the credits pages. Each picture is a function from a
 * pixel position to a 0xAARRGGBB colour, handed to SavePaintedImage with a path and size. One
 * table of tubes drives both looks and the cursor of each colour, so a new entry there yields its
 * complete set of files.
 */
#include "DemoBoard.h"

#include "PaintedImage.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kBoardWidth = 300;
constexpr int kBoardHeight = 240;

struct Tube
{
    const char* name;
    uint32_t rgb;
};
constexpr Tube kTubes[] = {{"red", 0xC82828}, {"green", 0x288C3C}, {"blue", 0x2850C8}, {"eraser", 0xF0A0B4}};

uint32_t Lighter(uint32_t rgb, int amount)
{
    // Each channel is capped by itself, so an overflow cannot carry into its neighbour: 0xC82828
    // raised by 60 gives 0xFF6464. The amount must not be negative, as a channel below zero would
    // wrap round and end at 255.
    const auto up = [amount](uint32_t channel) { return std::min<uint32_t>(channel + amount, 255u); };
    return up(rgb >> 16 & 0xFF) << 16 | up(rgb >> 8 & 0xFF) << 8 | up(rgb & 0xFF);
}

// Inside a rectangle with corners rounded by `radius`.
bool InRoundedBox(int x, int y, int width, int height, int radius)
{
    // The nearest point of the inner rectangle; the pixel is inside if that point is at most
    // radius away. For the 300 x 240 board with radius 24, (0, 24) is 24 away and inside, while
    // (0, 0) is about 34 away and outside. std::clamp needs the box to be wider and higher than
    // twice the radius.
    const int cx = std::clamp(x, radius, width - 1 - radius);
    const int cy = std::clamp(y, radius, height - 1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

void DrawBoard(const fs::path& folder)
{
    SavePaintedImage(folder / "board_mask.png", kBoardWidth, kBoardHeight, [](int x, int y) {
        return InRoundedBox(x, y, kBoardWidth, kBoardHeight, 24) ? 0xFFFFFFFFu : 0xFF000000u;
    });
    // White at the top falling to a light grey: the multiply keeps the
    // picture's colours and only shades them.
    SavePaintedImage(folder / "lighting.png", kBoardWidth, kBoardHeight, [](int, int y) {
        // Multiplying before the integer division keeps the steps: 255 in the top row and 255 - 39
        // = 216 in the last.
        const auto level = static_cast<uint32_t>(255 - 40 * y / kBoardHeight);
        return 0xFF000000u | level << 16 | level << 8 | level;
    });
    // The tube mask is white over the full rectangle. The rounded outline comes from the
    // transparent corners of the tube pictures.
    SavePaintedImage(folder / "tube_mask.png", 56, 48, [](int, int) { return 0xFFFFFFFFu; });
    for (const Tube& tube : kTubes) {
        const std::string name = tube.name;
        for (const bool lit : {false, true}) {
            const uint32_t body = lit ? Lighter(tube.rgb, 60) : tube.rgb;
            SavePaintedImage(folder / ("tube_" + name + (lit ? "_lit" : "") + ".png"), 56, 48, [body](int x, int y) {
                const bool cap = x < 12; // the tube's metal cap on the left
                const bool inside = InRoundedBox(x, y, 56, 48, 10);
                // The cap keeps its colour in both looks, so just the body lights up.
                return inside ? 0xFF000000u | (cap ? 0xB4B4BEu : body) : 0u;
            });
        }
        // A pointed brush tip whose point (2, 22) is the hot spot; the
        // eraser is a block centred on its (8, 8).
        if (name == "eraser")
            SavePaintedImage(folder / "cursor_eraser.png", 16, 16, [&tube](int x, int y) {
                // A dark frame one pixel wide around the tube's colour.
                return x == 0 || y == 0 || x == 15 || y == 15 ? 0xFF3C3C3Cu : 0xFF000000u | tube.rgb;
            });
        else
            SavePaintedImage(folder / ("cursor_" + name + ".png"), 24, 24, [&tube](int x, int y) {
                // A diagonal band from bottom left to top right, limited by the sum of x and y.
                // The point (2, 22) has the sum 24 and lies inside; columns below 8 show the paint
                // and the rest the brown stick.
                const bool stick = x + y >= 21 && x + y <= 25 && x >= 1 && x <= 22;
                return stick ? 0xFF000000u | (x < 8 ? tube.rgb : 0x8C643Cu) : 0u;
            });
    }
}

void DrawCredits(const fs::path& gui)
{
    const uint32_t slides[] = {0x6E2850, 0x285A6E, 0x5A6E28};
    // The bands cover rows 60 to 99, 140 to 179 and 220 to 259. A fourth slide's band would start
    // at row 300, just below the picture.
    for (int k = 0; k < 3; ++k) {
        const uint32_t rgb = slides[k];
        SavePaintedImage(gui / "Credits" / ("slide" + std::to_string(k) + ".png"), 400, 300, [rgb, k](int x, int y) {
            // A light band whose place tells the slides apart.
            const bool band = y >= 60 + 80 * k && y < 100 + 80 * k && x >= 40 && x < 360;
            return 0xFF000000u | (band ? Lighter(rgb, 120) : rgb);
        });
    }
    SavePaintedImage(gui / "Backgrounds" / "credits-background.png", 1024, 768, [](int, int y) {
        // Runs from 60 at the top to 119 at the bottom. It always fits the low byte, which is zero
        // in the constant it is combined with.
        const auto blue = static_cast<uint32_t>(60 + 60 * y / 768);
        return 0xFF141400u | blue;
    });
}

} // namespace

void MakeDemoBoard(const fs::path& data)
{
    DrawBoard(data / "Gui" / "Painter");
    DrawCredits(data / "Gui");
}
