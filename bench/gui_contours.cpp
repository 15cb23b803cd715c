// The outline of an object's visible pixels, as the star effects trace it:
// a 256 by 256 opaque square in a clear margin. Items are the pixels of the
// box scanned, so the rate reads as pixels per second.
#include "gui/render/ImageContours.h"

#include "framework/graphics/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kSide = 256;
constexpr int kMargin = 8;
constexpr int kImage = kSide + 2 * kMargin;

void BM_SquareContour(benchmark::State& state)
{
    Vorn::MemoryImage image;
    image.Create(kImage, kImage);
    std::uint32_t* bits = image.GetBits();
    std::fill(bits, bits + kImage * kImage, 0u);
    for (int y = kMargin; y < kMargin + kSide; ++y)
        std::fill(bits + y * kImage + kMargin, bits + y * kImage + kMargin + kSide, 0xFF808080u);
    vantr::game::gui::ImageContours contours;
    for (auto _ : state) {
        contours.build(image, 0.0f, {0, 0}, {0, 0, kImage, kImage});
        benchmark::DoNotOptimize(contours.size());
    }
    state.SetItemsProcessed(state.iterations() * kImage * kImage);
}

} // namespace

BENCHMARK(BM_SquareContour);
