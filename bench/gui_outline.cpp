// The outline image of an object picture, both ramps: a 128 by 128 picture
// whose disc is opaque with a half-transparent rim, outlined 4 pixels wide.
// Items are the pixels of the picture, so the rate reads as pixels per second.
#include "gui/render/Contour.h"
#include "gui/render/ContourParams.h"

#include "framework/graphics/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr int kSide = 128;
constexpr int kWidth = 4;

void fill_disc(Vorn::MemoryImage& image)
{
    image.Create(kSide, kSide);
    std::uint32_t* bits = image.GetBits();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double d = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0);
            const std::uint32_t alpha = d < 52.0 ? 255u : d < 58.0 ? 128u : 0u;
            bits[y * kSide + x] = alpha << 24 | 0x00806040u;
        }
    }
}

void BM_Outline(benchmark::State& state)
{
    const bool smooth = state.range(0) != 0;
    Vorn::MemoryImage image;
    fill_disc(image);
    vantr::game::gui::ContourParams params;
    params.color = Vorn::Color(255, 230, 150);
    for (auto _ : state) {
        auto outline = vantr::game::gui::create_contour(image, {0, 0, kSide, kSide}, 0.0f, params, kWidth, 255, 0,
                                                        smooth);
        benchmark::DoNotOptimize(outline.get());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    state.SetLabel(smooth ? "smooth" : "plain");
}

} // namespace

BENCHMARK(BM_Outline)->Arg(1)->Arg(0);
