#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kTargetWidth = 1024;
constexpr int kTargetHeight = 768;
constexpr int kImageSize = 256;

// An opaque screen-sized target, as the frame being drawn.
void MakeTarget(Vorn::MemoryImage& target)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kTargetWidth) * kTargetHeight, 0xFF204060);
    target.SetBits(pixels.data(), kTargetWidth, kTargetHeight, true);
}

// A sprite with transparent corners, a soft edge and an opaque middle.
void MakeSprite(Vorn::MemoryImage& sprite)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kImageSize) * kImageSize);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x)
        {
            const int dx = x - kImageSize / 2, dy = y - kImageSize / 2;
            const int d2 = dx * dx + dy * dy;
            const uint32_t alpha = d2 < 100 * 100 ? 255 : d2 < 128 * 128 ? static_cast<uint32_t>((128 * 128 - d2) / 24) : 0;
            pixels[static_cast<size_t>(y * kImageSize + x)] =
                alpha << 24 | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x80;
        }
    sprite.SetBits(pixels.data(), kImageSize, kImageSize, true);
}

void RunBlit(benchmark::State& state, int mode)
{
    Vorn::MemoryImage target, sprite;
    MakeTarget(target);
    MakeSprite(sprite);
    const Vorn::Rect source(0, 0, kImageSize, kImageSize);
    int x = 0;
    for (auto _ : state)
    {
        target.Blt(sprite, x, 256, source, Vorn::Color::White, mode);
        x = (x + 97) % (kTargetWidth - kImageSize);
        benchmark::DoNotOptimize(target.mBits.get());
    }
    state.SetItemsProcessed(state.iterations() * kImageSize * kImageSize);
}

void BM_BlitNormalAlpha(benchmark::State& state)
{
    RunBlit(state, Vorn::DRAWMODE_NORMAL);
}
BENCHMARK(BM_BlitNormalAlpha);

void BM_BlitAdditive(benchmark::State& state)
{
    RunBlit(state, Vorn::DRAWMODE_ADDITIVE);
}
BENCHMARK(BM_BlitAdditive);

} // namespace
