#include "framework/raster/RasterPixelFormat.h"
#include "framework/raster/RasterizeStrip.h"
#include "framework/raster/TriangleFillerTable.h"

#include "SkewedQuads.h"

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

// The game's case beside SDL2's: skewed, textured, blended quads tiling an
// opaque 1024 x 768 0x8888 target (see SkewedQuads.h).
void BM_SdlSkewedQuads(benchmark::State& state)
{
    bench::RunSdlSkewedQuads(state, SDL_PIXELFORMAT_ARGB8888, "quads8888");
}
BENCHMARK(BM_SdlSkewedQuads)->Unit(benchmark::kMillisecond);

void BM_RasterSkewedQuads(benchmark::State& state)
{
    Vorn::FillTriangleTable();
    const std::vector<std::uint32_t> texels = bench::MakeQuadSprite();
    const Vorn::RasterSource texture{texels.data(), bench::kQuadSize, bench::kQuadSize, true, true};
    std::vector<std::uint32_t> target(static_cast<std::size_t>(bench::kQuadTargetWidth) * bench::kQuadTargetHeight,
                                      bench::kQuadBackground);
    const Vorn::RasterTarget destination{target.data(), bench::kQuadTargetWidth * 4, bench::kQuadTargetWidth,
                                         bench::kQuadTargetHeight, Vorn::kPixelFormat8888};
    // Pixel centres lie on whole coordinates here, half a pixel before SDL's.
    std::vector<Vorn::RasterVertex> quads;
    bench::ForEachQuad([&](int x, int y) {
        const float left = static_cast<float>(x) - 0.5f, top = static_cast<float>(y) - 0.5f;
        const float size = bench::kQuadSize;
        quads.push_back({left, top, 0, 0, 0xFFFFFFFF});
        quads.push_back({left + size, top, 1, 0, 0xFFFFFFFF});
        quads.push_back({left, top + size, 0, 1, 0xFFFFFFFF});
        quads.push_back({left + size + bench::kQuadSkew, top + size, 1, 1, 0xFFFFFFFF});
    });
    // The target's last row and column stay undrawn: a rounding difference.
    const Vorn::RasterRect clip{0, 0, bench::kQuadTargetWidth, bench::kQuadTargetHeight};
    bench::LoopTimer timer;
    for (auto _ : state) {
        for (std::size_t i = 0; i < quads.size(); i += 4)
            Vorn::RasterizeStrip(&quads[i], 4, &texture, {}, clip, destination, false, false);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    bench::ReportRatio("quads8888", state, timer);
    state.counters["pixels"] = benchmark::Counter(bench::QuadPixelsPerFrame() * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RasterSkewedQuads)->Unit(benchmark::kMillisecond);

} // namespace
