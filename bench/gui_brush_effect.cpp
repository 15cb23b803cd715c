// A long brush stroke stamped on a 1024 by 600 layer, as a wiped blot or a
// revealed picture sees it: a soft brush recorded across the whole layer in
// a zigzag of pointer steps. Items are the stroke's segments.
#include "framework/graphics/MemoryImage.h"
#include "gui/render/BrushEffect.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using vantr::game::gui::BrushEffect;
using vantr::game::gui::BrushParams;
using Point = vantr::math::Point2<float>;

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr float kStep = 12.0f;  // pointer travel in one frame

std::vector<Point> zigzag()
{
    std::vector<Point> points;
    bool rightwards = true;
    for (float y = 40.0f; y < kHeight; y += 80.0f, rightwards = !rightwards)
        for (float x = 0.0f; x <= kWidth; x += kStep)
            points.push_back({rightwards ? x : kWidth - x, y});
    return points;
}

void BM_StampStroke(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const BrushParams brush{static_cast<float>(state.range(1)), 255.0f, 12.0f};
    auto layer = std::make_shared<Vorn::MemoryImage>();
    layer->Create(kWidth, kHeight);
    std::uint32_t* bits = layer->GetBits();
    for (int i = 0; i < kWidth * kHeight; ++i)
        bits[i] = 0xFF806040u;
    layer->BitsChanged();
    BrushEffect effect;
    effect.set_image(layer);
    const std::vector<Point> points = zigzag();
    for (auto _ : state) {
        state.PauseTiming();
        effect.start_recording(points.front(), brush, mode);
        state.ResumeTiming();
        for (const Point& point : points)
            effect.record(0.033f, point);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
    state.SetLabel(mode == BrushEffect::kReveal ? "reveal" : "wipe");
}

} // namespace

BENCHMARK(BM_StampStroke)
    ->ArgNames({"mode", "size"})
    ->Args({BrushEffect::kReveal, 40})
    ->Args({BrushEffect::kWipe, 40})
    ->Args({BrushEffect::kWipe, 100})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
