#include "core/MaskData.h"
#include "core/ObjsDataReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using vantr::game::core::MaskData;
using vantr::game::core::ObjsDataReader;

namespace {

constexpr int kSide = 512;

// A mask over a 512 by 512 canvas, expanded, whose painted part is a disc
// in the middle: what the place editor holds while a mask is painted. Its
// source is a picture of the whole canvas (another mask, whose own source
// is missing), so that every pixel's colour is copied.
struct PaintedMask
{
    PaintedMask()
    {
        const ObjsDataReader::MaskHandle source(new MaskData("bench.png", {}, "missing.png", {}));
        source->attach(reader);
        source->set_alpha({kSide, kSide}, {0, 0}, {kSide, kSide}, std::vector<std::uint8_t>(std::size_t(kSide) * kSide, 255));
        source->crop();
        reader.add_mask(source);

        std::vector<std::uint8_t> alpha(std::size_t(kSide) * kSide, 0);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const int dx = x - kSide / 2, dy = y - kSide / 2;
                if (dx * dx + dy * dy < 150 * 150)
                    alpha[std::size_t(x + y * kSide)] = std::uint8_t(128 + (x + y) % 128);
            }
        mask.attach(reader);
        mask.set_alpha({kSide, kSide}, {0, 0}, {kSide, kSide}, std::move(alpha));
    }

    ObjsDataReader reader;
    MaskData mask{"mask_bench_0", {600.0f, 500.0f}, "bench.png", {100.0f, 100.0f}};
};

// The image of the whole canvas, as after every stroke of the editor.
void BM_MaskRender(benchmark::State& state)
{
    PaintedMask painted;
    MaskData& mask = painted.mask;
    for (auto _ : state) {
        mask.render();
        benchmark::DoNotOptimize(mask.image());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_MaskRender);

// Leaving and entering the editor: the smallest rectangle, then the canvas
// again, each with its image.
void BM_MaskCropAndExpand(benchmark::State& state)
{
    PaintedMask painted;
    MaskData& mask = painted.mask;
    for (auto _ : state) {
        mask.crop();
        mask.expand();
        benchmark::DoNotOptimize(mask.alpha().data());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_MaskCropAndExpand);

} // namespace
