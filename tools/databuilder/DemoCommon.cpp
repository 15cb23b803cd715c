/*
 * Writes flat, framed square PNGs: a run of tiles whose colours walk round the hue wheel, and one
 * window icon. HueColour picks a tile's colour and SaveFlat fills and stores the image, throwing
 * std::runtime_error if it cannot be allocated or written, which leaves the remaining pictures
 * undrawn.
 */
#include "DemoCommon.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// HueColour divides the wheel by this count too, so another count spaces the hues anew.
constexpr int kTileCount = 24;
constexpr int kTileSize = 64;
constexpr int kIconSize = 32;

void SaveFlat(const std::filesystem::path& path, int size, uint32_t colour, uint32_t border)
{
    Vorn::ImageLib::Image image;
    if (!image.Allocate(size, size))
        throw std::runtime_error("cannot make an image of " + std::to_string(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            image.mBits[static_cast<size_t>(y) * size + x] = edge ? border : colour;
        }
    std::filesystem::create_directories(path.parent_path());
    if (!Vorn::ImageLib::SavePNG(path.string(), image))
        throw std::runtime_error("cannot write " + path.string());
}

// Hue steps of 15 degrees around the colour wheel at full saturation.
uint32_t HueColour(int step)
{
    const int sector = step * 6 / kTileCount;
    // Position within the sector, scaled to 0..255; multiplying before dividing keeps the
    // fraction. Step 5 lies in sector 1 with 30 % 24 = 6, so rise is 63, red 192 and green 255.
    const int rise = (step * 6 % kTileCount) * 255 * 6 / kTileCount / 6;
    uint32_t r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = 255; g = rise; break;
    case 1: r = 255 - rise; g = 255; break;
    case 2: g = 255; b = rise; break;
    case 3: g = 255 - rise; b = 255; break;
    case 4: r = rise; b = 255; break;
    default: r = 255; b = 255 - rise; break;
    }
    return 0xFF000000u | r << 16 | g << 8 | b;
}

} // namespace

void DrawDemoCommon(const std::filesystem::path& folder, const std::filesystem::path& icon_folder)
{
    for (int i = 0; i < kTileCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "tile_%02d.png", i);
        SaveFlat(folder / name, kTileSize, HueColour(i), 0xFF202020u);
    }
    SaveFlat(icon_folder / "icon.png", kIconSize, 0xFFE08A2Cu, 0xFF3A2410u);
}
