#include "framework/raster/RasterPixelFormat.h"
#include "framework/raster/RasterizeStrip.h"
#include "framework/raster/TriangleFillerTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kSize = 256;

// A texture whose alpha runs through every value, so that blended fills take
// the skip, blend and opaque paths.
std::vector<std::uint32_t> MakeTexture()
{
    std::vector<std::uint32_t> texels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            texels[static_cast<std::size_t>(y * kSize + x)] =
                (static_cast<std::uint32_t>(x) << 24) | (static_cast<std::uint32_t>(y) << 16) | 0x8040u;
    return texels;
}

// Args: pixel format, filtered. An unrotated quad mapping the texture 1:1
// onto a target of the same size, as an unscaled matrix blit does.
void BM_TexturedBlendedFill(benchmark::State& state)
{
    Vorn::FillTriangleTable();
    const int format = static_cast<int>(state.range(0));
    const bool filtered = state.range(1) != 0;
    const int pixelBytes = Vorn::PixelFormatBytes(format);
    const std::vector<std::uint32_t> texels = MakeTexture();
    const Vorn::RasterSource texture{texels.data(), kSize, kSize, true, true};
    std::vector<std::uint32_t> target(kSize * kSize * static_cast<std::size_t>(pixelBytes) / 4, 0xFF336699u);
    const Vorn::RasterTarget destination{target.data(), kSize * pixelBytes, kSize, kSize, format};
    const float edge = kSize - 0.5f;
    const Vorn::RasterVertex quad[4] = {
        {-0.5f, -0.5f, 0, 0, 0xFFFFFFFF}, {edge, -0.5f, 1, 0, 0xFFFFFFFF},
        {-0.5f, edge, 0, 1, 0xFFFFFFFF}, {edge, edge, 1, 1, 0xFFFFFFFF}};
    for (auto _ : state) {
        Vorn::RasterizeStrip(quad, 4, &texture, {}, {0, 0, kSize, kSize}, destination, filtered, false);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // The clip rectangle's last row and column stay undrawn.
    const double pixels = static_cast<double>((kSize - 1) * (kSize - 1));
    state.counters["pixels"] = benchmark::Counter(pixels * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TexturedBlendedFill)
    ->ArgNames({"format", "filtered"})
    ->Args({Vorn::kPixelFormat8888, 0})
    ->Args({Vorn::kPixelFormat8888, 1})
    ->Args({Vorn::kPixelFormat565, 0})
    ->Args({Vorn::kPixelFormat565, 1});

} // namespace
