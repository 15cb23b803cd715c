// A stroke of the main menu's painting board: a soft brush dragged from
// corner to corner of a 300 by 240 board in the steps a pointer makes from
// frame to frame, for the brush and for the eraser. Items are the pixels
// the stroke paints, so the rate reads as pixels per second.
#include "gui/render/BrushCanvas.h"
#include "gui/render/BrushParams.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using vantr::game::gui::BrushCanvas;
using vantr::game::gui::BrushParams;

constexpr int kWidth = 300;
constexpr int kHeight = 240;
constexpr int kStep = 12; // pointer travel in one frame
constexpr std::uint32_t kColour = 0xC81E1Eu;
constexpr std::uint32_t kPicture = 0xFF3C78C8u;

struct Board
{
    std::vector<std::uint32_t> paint = std::vector<std::uint32_t>(kWidth * kHeight, kPicture);
    std::vector<std::uint32_t> stroke = std::vector<std::uint32_t>(kWidth * kHeight);
    std::vector<std::uint32_t> mask = std::vector<std::uint32_t>(kWidth * kHeight, 0xFFFFFFFFu);

    BrushCanvas canvas() { return {kWidth, kHeight, paint.data(), stroke.data(), mask.data(), kWidth, kHeight}; }
};

void drag(const BrushCanvas& canvas, const BrushParams& brush, bool eraser)
{
    vantr::math::Point2<int> last{0, 0};
    for (int x = kStep; x <= kWidth; x += kStep) {
        const vantr::math::Point2<int> next{x, x * kHeight / kWidth};
        canvas.paint_segment(last, next, brush, kColour, eraser);
        last = next;
    }
}

void BM_PaintStroke(benchmark::State& state)
{
    const bool eraser = state.range(0) != 0;
    const BrushParams brush{static_cast<float>(state.range(1)), 220.0f, 6.0f};
    Board board;
    board.stroke = board.paint; // the eraser's reference; the brush draws over it
    const BrushCanvas canvas = board.canvas();
    drag(canvas, brush, eraser);
    std::int64_t painted = 0;
    for (std::size_t i = 0; i < board.paint.size(); ++i)
        painted += board.paint[i] != board.stroke[i] ? 1 : 0;
    for (auto _ : state) {
        drag(canvas, brush, eraser);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * painted);
    state.SetLabel(eraser ? "eraser" : "brush");
}

} // namespace

BENCHMARK(BM_PaintStroke)->ArgNames({"eraser", "size"})->Args({0, 16})->Args({0, 40})->Args({1, 24});

BENCHMARK_MAIN();
