// The pipe-moving game's costly steps: the search for places where a held
// piece fits, with its pixel overlap test, run every frame while a piece is
// held over the demo pipe; and the cut of a 1024 x 768 picture into 100
// pieces, run once when a game starts.
#include "StagedDemoData.h"

#include "minigames/pipe_move/PipeCutter.h"
#include "minigames/pipe_move/PipeMove.h"
#include "minigames/pipe_move/PipeMoveElement.h"
#include "minigames/pipe_move/PipeMoveSettings.h"

#include "framework/graphics/MemoryImage.h"
#include "lumora/XmlAttributesReader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using vantr::math::Point2;
using vantr::pipe_move::PipeMove;
using vantr::pipe_move::PipeMoveElement;

// The second loose strip held a few pixels off its home, with the first
// already welded to the valve: its left joint meets the first strip's, and
// the overlap test runs against every piece in the pipe.
void PipeMoveFindAttachPositions(benchmark::State& state)
{
    static StagedDemoData demo("bench_minigames_pipe");
    vantr::lumora::XmlAttributesReader catalogue;
    catalogue.load("data/logic/levels/mini_games.xml");
    PipeMove game;
    game.init(std::make_shared<vantr::pipe_move::PipeMoveSettings>(catalogue, "pipe_move_1",
                                                                   [] { return Point2<int>{}; }));
    PipeMoveElement& first = *game.elements()[1];
    PipeMoveElement& second = *game.elements()[2];
    const int first_width = game.elements()[0]->image()->GetWidth();
    first.set_position({first_width, 0});
    const vantr::pipe_move::AttachCandidates fits = game.find_attach_positions(first, 0);
    first.snap_to({fits.begin()->first, fits.begin()->second});
    second.set_position({first_width + first.image()->GetWidth() + 3, 2});
    for (auto _ : state)
        benchmark::DoNotOptimize(game.find_attach_positions(second, game.settings().attach_radius));
}
BENCHMARK(PipeMoveFindAttachPositions)->Unit(benchmark::kMicrosecond);

// A mask of 10 x 10 rectangles, each of its own colour.
void PipeCutHundredPieces(benchmark::State& state)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    auto picture = std::make_shared<Vorn::MemoryImage>();
    auto mask = std::make_shared<Vorn::MemoryImage>();
    picture->Create(kWidth, kHeight);
    mask->Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int cell = x * 10 / kWidth + y * 10 / kHeight * 10;
            mask->GetBits()[x + y * kWidth] = 0xFF000000u | std::uint32_t(cell * 0x020301 + 0x101010);
            picture->GetBits()[x + y * kWidth] = 0xFF000000u | std::uint32_t(x * 31 + y * 17);
        }
    }
    for (auto _ : state) {
        const vantr::pipe_move::PipeCutter cutter(picture, mask, 128);
        benchmark::DoNotOptimize(cutter.pieces.size());
    }
}
BENCHMARK(PipeCutHundredPieces)->Unit(benchmark::kMillisecond);

} // namespace
