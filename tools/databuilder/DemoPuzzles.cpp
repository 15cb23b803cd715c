/*
 * Paints the art of two picture puzzles from functions of the pixel position, and writes their
 * sounds. The rotation tiles are all sampled from one picture in its own coordinates, so
 * neighbouring tiles join without a seam. For the jigsaw, CellAt alone decides which piece owns a
 * pixel; the mask colours its answer and the board draws lines where it changes, so outlines and
 * pieces agree. The grid constants, tab sizes and mask colour formula depend on each other and
 * have to be changed together.
 */
#include "DemoPuzzles.h"

#include "DemoPixels.h"
#include "DemoTones.h"
#include "PaintedImage.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace fs = std::filesystem;
using namespace demo_pixels;

namespace {

// --- rotation puzzle ---

constexpr int kTile = 128;
constexpr int kTileUp = 160;
constexpr int kTiles = 3;

// A lighthouse on a cliff at dusk, so that every tile shows which way is up.
uint32_t DuskPixel(double x, double y)
{
    const double size = kTile * kTiles;
    const double u = x / size;
    const double v = y / size;
    // The layers are painted back to front, each overwriting the colour before it. The sun's disc
    // reaches down to v = 0.64, so the sea drawn after it hides its lower edge.
    Rgb colour = Mix({0.18, 0.12, 0.35}, {0.98, 0.6, 0.3}, std::clamp(v * 1.3, 0.0, 1.0));
    if (std::hypot(u - 0.72, v - 0.55) < 0.09)
        colour = {1.0, 0.85, 0.45};
    const double sea = 0.62 + 0.01 * std::sin(u * 40.0);
    if (v > sea)
        colour = Mix({0.1, 0.25, 0.45}, {0.02, 0.08, 0.2}, (v - sea) * 2.5);
    const double cliff = 0.55 + 0.25 * u * u;
    if (u < 0.45 && v > cliff - 0.1 * (0.45 - u))
        colour = Mix({0.35, 0.25, 0.18}, {0.15, 0.1, 0.08}, v);
    const double tower = std::abs(u - 0.22);
    // The half width grows from 0.035 at v = 0.2 to 0.05 at v = 0.5, and v * 30 runs from 6 to 15,
    // which makes nine bands, pale on even numbers.
    if (tower < 0.035 + (v - 0.2) * 0.05 && v > 0.2 && v < 0.5)
        colour = int(v * 30.0) % 2 == 0 ? Rgb{0.9, 0.9, 0.85} : Rgb{0.75, 0.15, 0.12};
    if (tower < 0.05 && v > 0.14 && v <= 0.2)
        colour = {1.0, 0.95, 0.6};
    return Argb(1.0, colour);
}

void DrawRotationTiles(const fs::path& folder)
{
    for (int row = 0; row < kTiles; ++row) {
        for (int column = 0; column < kTiles; ++column) {
            // The column comes first: "2_0" is the top right tile.
            const std::string stem = std::to_string(column) + "_" + std::to_string(row);
            const double left = column * kTile;
            const double top = row * kTile;
            SavePaintedImage(folder / (stem + "_down.png"), kTile, kTile,
                             [&](int x, int y) { return DuskPixel(left + x + 0.5, top + y + 0.5); });
            SavePaintedImage(folder / (stem + "_down_active.png"), kTile, kTile, [&](int x, int y) {
                const uint32_t p = DuskPixel(left + x + 0.5, top + y + 0.5);
                // Unpacks the finished pixel to doubles so that it can be blended 30 percent
                // towards a warm white.
                const Rgb c{(p >> 16 & 0xFF) / 255.0, (p >> 8 & 0xFF) / 255.0, (p & 0xFF) / 255.0};
                return Argb(1.0, Mix(c, {1.0, 1.0, 0.9}, 0.3));
            });
            // The same tile seen nearer, with a light rim.
            const double scale = double(kTile) / double(kTileUp - 8);
            // The 4-pixel rim leaves 152 pixels for the 128 of the tile. Pixel 4 samples at about
            // 0.42 and pixel 155 at about 127.58, so the enlarged view never shows a neighbouring
            // tile.
            SavePaintedImage(folder / (stem + "_up.png"), kTileUp, kTileUp, [&](int x, int y) {
                if (x < 4 || y < 4 || x >= kTileUp - 4 || y >= kTileUp - 4)
                    return Argb(1.0, {0.95, 0.9, 0.75});
                return DuskPixel(left + (x - 4 + 0.5) * scale, top + (y - 4 + 0.5) * scale);
            });
        }
    }
}

void DrawRotationBackground(const fs::path& path)
{
    SavePaintedImage(path, 1024, 768, [](int x, int y) {
        // The inner sine bends the upright stripes, about 126 pixels apart, into a wavy wood
        // grain.
        const double grain = 0.5 + 0.5 * std::sin(x * 0.05 + std::sin(y * 0.013) * 6.0);
        return Argb(1.0, Mix({0.22, 0.14, 0.09}, {0.32, 0.21, 0.13}, grain));
    });
}

// --- jigsaw ---

constexpr int kCell = 120;
constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr int kJigsawWidth = kCell * kColumns;
constexpr int kJigsawHeight = kCell * kRows;
// A tab is a disc of radius 16 centred 10 pixels beyond the edge, so it reaches 26 pixels into the
// neighbour and is about 25 pixels wide where it crosses the edge.
constexpr double kTabRadius = 16.0;
constexpr double kTabReach = 10.0;

// Which way the tab on an edge points: +1 into the right or lower cell.
int TabSide(int a, int b)
{
    // The result depends only on whether a + b is even, so tabs alternate along and across the
    // grid, and every call for an edge gives the same side.
    return (a * 7 + b * 3) % 2 == 0 ? 1 : -1;
}

// The cell a mask pixel belongs to: its grid cell, unless a neighbour's
// round tab reaches over the edge into it.
int CellAt(int x, int y)
{
    int column = x / kCell;
    int row = y / kCell;
    const double px = x + 0.5;
    const double py = y + 0.5;
    for (int edge = 1; edge < kColumns; ++edge) {
        const double ex = edge * kCell;
        const int side = TabSide(edge, row);
        // The disc belongs to the cell on the far side from where it points. In row 0, edge 1 has
        // side -1 and its disc centre at (110, 60), so pixel (100, 60) goes to column 1 although
        // it lies in column 0 of the grid.
        if (std::hypot(px - (ex + side * kTabReach), py - (row * kCell + kCell / 2.0)) < kTabRadius)
            column = side > 0 ? edge - 1 : edge;
    }
    // These tabs stay within 26 pixels of a row edge and the ones above within 16 of a row's
    // middle, so no pixel lies in both kinds and the order of the loops does not matter.
    for (int edge = 1; edge < kRows; ++edge) {
        const double ey = edge * kCell;
        const int side = TabSide(column + 5, edge);
        if (std::hypot(px - (column * kCell + kCell / 2.0), py - (ey + side * kTabReach)) < kTabRadius)
            row = side > 0 ? edge - 1 : edge;
    }
    return column + row * kColumns;
}

uint32_t MaskColour(int cell)
{
    // One cell lies in place from the start.
    if (cell == 1 + 1 * kColumns)
        return 0xFF000000;
    // For cells 0 to 11, red climbs from 40 to 227, so the colours are distinct and none is the
    // black of the fixed cell. Red would pass 255 at cell 13, which limits how far the grid can
    // grow.
    const uint32_t r = 40 + 17 * uint32_t(cell);
    const uint32_t g = 220 - 13 * uint32_t(cell);
    const uint32_t b = 90 + 29 * uint32_t(cell % 5);
    return 0xFF000000 | r << 16 | g << 8 | b;
}

// A garden of concentric flower beds under a striped sky.
uint32_t GardenPixel(int x, int y)
{
    const double u = (x + 0.5) / kJigsawWidth;
    const double v = (y + 0.5) / kJigsawHeight;
    if (v < 0.35) {
        const double stripe = 0.5 + 0.5 * std::sin(v * 60.0 + u * 8.0);
        return Argb(1.0, Mix({0.45, 0.7, 0.95}, {0.75, 0.88, 1.0}, stripe));
    }
    const double ring = std::hypot(u - 0.5, (v - 0.7) * 1.6);
    const Rgb beds[] = {{0.85, 0.2, 0.3}, {0.95, 0.8, 0.2}, {0.5, 0.3, 0.8}, {0.2, 0.6, 0.25}};
    // Each bed is 1/14 of the picture's width, about 34 pixels, measured sideways, and the four
    // colours repeat outwards.
    const Rgb bed = beds[int(ring * 14.0) % 4];
    return Argb(1.0, Mix(bed, {0.1, 0.35, 0.1}, std::clamp(ring - 0.45, 0.0, 1.0)));
}

void DrawJigsaw(const fs::path& folder)
{
    SavePaintedImage(folder / "picture.png", kJigsawWidth, kJigsawHeight, GardenPixel);
    SavePaintedImage(folder / "mask.png", kJigsawWidth, kJigsawHeight,
                     [](int x, int y) { return MaskColour(CellAt(x, y)); });
    // Pale outlines of the cells on dark felt show where the pieces go.
    SavePaintedImage(folder / "board.png", kJigsawWidth, kJigsawHeight, [](int x, int y) {
        // Comparing with the right and lower pixel puts a one-pixel line on one side of each
        // border. The limit makes the last column and row compare with themselves, so CellAt is
        // not asked beyond the grid.
        const bool line = CellAt(x, y) != CellAt(std::min(x + 1, kJigsawWidth - 1), y) ||
                          CellAt(x, y) != CellAt(x, std::min(y + 1, kJigsawHeight - 1));
        return Argb(1.0, line ? Rgb{0.45, 0.5, 0.45} : Rgb{0.12, 0.2, 0.15});
    });
}

} // namespace

void MakeDemoPuzzles(const fs::path& data)
{
    const fs::path rotation = data / "Gui" / "MiniGames" / "puzzle_rotation";
    DrawRotationTiles(rotation / "Elements");
    DrawRotationBackground(rotation / "background.jpg");
    DrawJigsaw(data / "Gui" / "MiniGames" / "puzzle");
    WriteWave(data / "sound" / "game" / "game" / "rotation.wav", Glide(300, 520, 0.25, 12, 0.2));
    const fs::path sounds = data / "sound" / "game" / "puzzle";
    WriteWave(sounds / "element_catch.wav", Glide(520, 700, 0.08, 30));
    WriteWave(sounds / "element_release_correct.wav", Glide(660, 990, 0.2, 15));
    WriteWave(sounds / "element_release_wrong.wav", Glide(300, 180, 0.2, 15, 0.3));
}
