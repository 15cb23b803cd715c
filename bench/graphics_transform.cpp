#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A 1024 by 768 opaque target and a 256 by 256 source with soft edges, so
// that the translucent paths are taken too.
struct Scene
{
    Vorn::MemoryImage target;
    Vorn::MemoryImage source;

    Scene()
    {
        std::vector<uint32_t> screen(1024 * 768, 0xFF203040);
        target.SetBits(screen.data(), 1024, 768, true);
        std::vector<uint32_t> sprite(256 * 256);
        for (uint32_t y = 0; y < 256; ++y)
            for (uint32_t x = 0; x < 256; ++x)
            {
                const uint32_t edge = std::min(std::min(x, 255 - x), std::min(y, 255 - y));
                const uint32_t alpha = edge >= 16 ? 255 : edge * 16;
                sprite[y * 256 + x] = alpha << 24 | x << 16 | y << 8 | ((x ^ y) & 0xFF);
            }
        source.SetBits(sprite.data(), 256, 256, true);
    }
};

void BM_RotatedBlit(benchmark::State& state)
{
    Scene scene;
    const Vorn::Rect whole(0, 0, 256, 256);
    const Vorn::Rect clip(0, 0, 1024, 768);
    for (auto _ : state)
    {
        scene.target.BltRotated(scene.source, 384.5f, 256.25f, whole, clip, Vorn::Color::White,
                                Vorn::DRAWMODE_NORMAL, 0.6, 128, 128);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_RotatedBlit);

void BM_FilteredStretch(benchmark::State& state)
{
    Scene scene;
    const int size = static_cast<int>(state.range(0));
    const Vorn::Rect dest(100, 50, size, size);
    const Vorn::Rect clip(0, 0, 1024, 768);
    for (auto _ : state)
    {
        scene.target.StretchBlt(scene.source, dest, Vorn::Rect(0, 0, 256, 256), clip, Vorn::Color::White,
                                Vorn::DRAWMODE_NORMAL, false);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size * size);
}
// Shrinking and enlarging take different resampling paths.
BENCHMARK(BM_FilteredStretch)->Arg(160)->Arg(640);

} // namespace
