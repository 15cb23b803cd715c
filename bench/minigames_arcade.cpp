// The arcade mini-games' work per frame on the staged demo data: the
// falling-lines game's search for a move on its full 7 x 7 board (the host
// asks it every frame), and one draw of the gears game with a spare gear
// held over a free axis, so that every gear's attach preview is searched;
// and one stamp of the board-recovery brush, a stroke step along a line.
#include "StagedDemoData.h"

#include "minigames/board_recovery/LineBrushEffect.h"
#include "minigames/froblin/Froblin.h"
#include "minigames/froblin/FroblinSettings.h"
#include "minigames/gears/Gear.h"
#include "minigames/gears/Gears.h"
#include "minigames/gears/GearsSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/Skin.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string kCatalogue = "data/logic/levels/mini_games.xml";

StagedDemoData& demo()
{
    static StagedDemoData data("bench_minigames_arcade");
    return data;
}

void FroblinNoMoveLeft(benchmark::State& state)
{
    demo();
    vantr::lumora::XmlAttributesReader catalogue;
    catalogue.load(kCatalogue);
    vantr::froblin::Froblin game;
    game.init(std::make_shared<vantr::froblin::FroblinSettings>(
        catalogue, "froblin_1", [] { return vantr::math::Point2<int>{}; }, nullptr));
    for (auto _ : state)
        benchmark::DoNotOptimize(game.no_move_left());
}
BENCHMARK(FroblinNoMoveLeft);

void GearsDrawWithAttachPreviews(benchmark::State& state)
{
    demo();
    vantr::gears::Gears game;
    game.init(std::make_shared<vantr::gears::GearsSettings>(
        kCatalogue, "gears_1", [] { return vantr::math::Point2<int>{}; }, nullptr));
    // The last spare gear over axis 6.
    game.gears().back()->set_position(game.axis_position(6));
    Vorn::MemoryImage screen;
    screen.Create(1024, 768);
    Vorn::Graphics g(&screen);
    for (auto _ : state)
        game.draw(&g);
}
BENCHMARK(GearsDrawWithAttachPreviews)->Unit(benchmark::kMicrosecond);

// One stroke step of 4 pixels down the diagonal part of the demo's second
// line, with the demo's brush of 16 pixels: every pixel of the band is
// measured, compared and, where the brush comes closer, rewritten.
void BoardRecoveryStamp(benchmark::State& state)
{
    demo();
    vantr::board_recovery::LineBrushEffect brush;
    brush.set_picture(vantr::lumora::skin()->image_by_path("data/Gui/MiniGames/board_recovery/line1", true));
    int step = 0;
    for (auto _ : state) {
        if (step == 0) {
            state.PauseTiming();
            brush.start({480, 440}, 16, 255, 0);
            state.ResumeTiming();
        }
        const int at = 480 + step * 4;
        benchmark::DoNotOptimize(brush.stamp({at, at - 40}, {at + 4, at - 36}));
        step = (step + 1) % 35;
    }
}
BENCHMARK(BoardRecoveryStamp)->Unit(benchmark::kMicrosecond);

} // namespace
