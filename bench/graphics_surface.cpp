#include "framework/graphics/ClampTables.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/SurfaceBltWorker.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kSurfaceWidth = 1024;
constexpr int kSurfaceHeight = 768;
constexpr int kImageSize = 256;

struct Format
{
    int bitCount;
    uint32_t red, green, blue;
    int redShift, greenShift, blueShift;
    int redBits, greenBits, blueBits;
};

constexpr Format k888{32, 0xFF0000, 0xFF00, 0xFF, 16, 8, 0, 8, 8, 8};
constexpr Format k565{16, 0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5};

// A sprite with transparent corners, a soft edge and an opaque middle.
void MakeSprite(Vorn::MemoryImage& sprite)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kImageSize) * kImageSize);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x)
        {
            const int dx = x - kImageSize / 2, dy = y - kImageSize / 2;
            const int d2 = dx * dx + dy * dy;
            const uint32_t alpha =
                d2 < 100 * 100 ? 255 : d2 < 128 * 128 ? static_cast<uint32_t>((128 * 128 - d2) / 24) : 0;
            pixels[static_cast<size_t>(y * kImageSize + x)] =
                alpha << 24 | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x80;
        }
    sprite.SetBits(pixels.data(), kImageSize, kImageSize, true);
}

// The normal (alpha-blended) blit of the sprite into a screen-sized surface.
void RunNormalBlt(benchmark::State& state, const Format& f)
{
    Vorn::NativeDisplay display;
    display.mBitCount = f.bitCount;
    display.mRedMask = f.red;
    display.mGreenMask = f.green;
    display.mBlueMask = f.blue;
    display.mRedShift = f.redShift;
    display.mGreenShift = f.greenShift;
    display.mBlueShift = f.blueShift;
    display.mRedBits = f.redBits;
    display.mGreenBits = f.greenBits;
    display.mBlueBits = f.blueBits;
    const Vorn::ClampTables clamps(display);
    const int pitch = kSurfaceWidth * f.bitCount / 8;
    std::vector<uint32_t> memory(static_cast<size_t>(pitch) * kSurfaceHeight / 4, 0x40604060);
    const Vorn::LockedSurface surface(reinterpret_cast<uint8_t*>(memory.data()), pitch, kSurfaceWidth,
                                      kSurfaceHeight, f.bitCount, f.red, f.green, f.blue);
    Vorn::MemoryImage sprite;
    MakeSprite(sprite);
    sprite.GetNativeAlphaData(display);
    sprite.GetRLAlphaData();
    const Vorn::SurfaceBltWorker worker(surface, display, clamps);
    const Vorn::Rect source(0, 0, kImageSize, kImageSize);
    int x = 0;
    for (auto _ : state)
    {
        worker.RunLengthBlt(sprite, x, 256, source, Vorn::Color::White, false);
        x = (x + 97) % (kSurfaceWidth - kImageSize);
        benchmark::DoNotOptimize(memory.data());
    }
    state.SetItemsProcessed(state.iterations() * kImageSize * kImageSize);
}

void BM_SurfaceNormalBlt32(benchmark::State& state)
{
    RunNormalBlt(state, k888);
}
BENCHMARK(BM_SurfaceNormalBlt32);

void BM_SurfaceNormalBlt565(benchmark::State& state)
{
    RunNormalBlt(state, k565);
}
BENCHMARK(BM_SurfaceNormalBlt565);

} // namespace
