// One frame of the demo walk game "walk_1" on the staged demo data: the
// hero walking up and down its first lane with the button held, the three
// guards on patrol, every move through the maze's walls, and the drawing
// with the guards' vision sectors cut by the walls.
#include "StagedDemoData.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/TriangleFillerTable.h"
#include "lumora/XmlAttributesReader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void WalkFrame(benchmark::State& state)
{
    static const StagedDemoData demo("bench_minigames_walk");
    Vorn::FillTriangleTable();
    int frame = 0;
    vantr::lumora::XmlAttributesReader catalogue;
    catalogue.load("data/logic/levels/mini_games.xml");
    vantr::walk::Walk game;
    game.init(std::make_shared<vantr::walk::WalkSettings>(catalogue, "walk_1", [&frame] {
        return frame % 240 < 120 ? vantr::math::Point2<int>{180, 300} : vantr::math::Point2<int>{60, 700};
    }));
    game.on_select_press();
    Vorn::MemoryImage screen;
    screen.Create(1024, 768);
    screen.Clear();
    Vorn::Graphics graphics(&screen);
    for (auto _ : state) {
        ++frame;
        game.update(1.0f / 60);
        game.draw(&graphics);
    }
    state.counters["persons"] = double(game.persons().size());
}
BENCHMARK(WalkFrame)->Unit(benchmark::kMicrosecond);

} // namespace
