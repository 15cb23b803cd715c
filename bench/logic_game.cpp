/*
 * Times a whole game update, a search for the objects under a point, and the turning of a single
 * quad. The first two each build their own level before the timed loop, with the catalogue,
 * marking and object generator all ready before the game is initialised. The third needs no level.
 */
#include "../tests/logic/TestGameCreator.h"
#include "../tests/logic/TestGenerator.h"

#include "logic/Game.h"
#include "logic/ObjActionData_CursorType.h"
#include "logic/ObjActionId.h"
#include "logic/ObjEventId.h"
#include "logic/StaticObjData.h"
#include "logic/TasksListTitles.h"
#include "logic/TextureQuad.h"
#include "lumora/ConfigDocument.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace vantr::game::logic;

namespace {

constexpr int kColumns = 25;
constexpr int kRows = 20;  // 500 objects

// A level of 500 objects of 20 by 20 pixels on a grid over the screen, each
// asking for a cursor while the pointer rests on it, so that every object
// makes its topmost test each frame.
struct Level
{
    // Declared before the game that is initialised with it, so it is destroyed after the game. The
    // game's number source returns a constant, which keeps runs alike.
    logic_test::TestGameCreator creator;
    Game game{[] { return 1u; }};

    Level()
    {
        vantr::lumora::app_config().load_values();
        LevelMarking level;
        level.windows() = {{0, 0, 1024, 768}};
        level.planes() = {{1024, 768}};
        level.play_params() = {PlayParams{}};
        std::vector<ObjCreationData> placed;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const std::string name = "obj_" + std::to_string(row * kColumns + column);
                auto record = std::make_shared<StaticObjData>();
                record->name = name;
                auto cursor = std::make_shared<ObjActionData_CursorType>();
                cursor->cursor_type = magnify;
                record->states.push_back({name, {{{}, ObjEventId::cursor_pointing, cursor, set_cursor_type}}});
                creator.catalogue->data()->objs[name] = record;
                // The last object is placed at (960, 684), within the 1024 by 768 window.
                const PlacePosition at(0, 0, {column * 40.0f, row * 36.0f}, row, true);
                placed.push_back(ObjCreationData(name, "", {}, {at}, "", false, 0));
            }
        }
        // The list is captured by value because the local vector ends with this constructor.
        level.play_params().front().necessary_objects =
            std::make_shared<logic_test::TestGenerator>([placed](GeneratedObjs& generated) {
                generated.objs = placed;
                auto tasks = std::make_shared<TasksListTitles>();
                tasks->add_title("obj_0");
                generated.tasks_list = tasks;
            });
        // Must be set before init. It copies the finished marking, so later changes to the local
        // would not reach the game, and it holds this, so a Level must not be copied or moved.
        creator.on_level_loaded = [this, level] { game.level_marking() = level; };
        game.init(creator, nullptr);
        game.update(0.0f);
    }
};

void BM_GameUpdate(benchmark::State& state)
{
    Level level;
    // Ten pixels right of and below the position of obj_260 (row 10, column 10).
    level.creator.cursor = {410.0f, 370.0f};
    for (auto _ : state) {
        level.game.update(0.01f);
        benchmark::DoNotOptimize(level.game.cursor_kind());
    }
}
BENCHMARK(BM_GameUpdate);

void BM_ObjsAt(benchmark::State& state)
{
    Level level;
    float x = 0.0f;
    for (auto _ : state) {
        // x runs from 0 to 1001 in sevens and starts again, so y stays between 370 and about 670.
        x = x >= 1000.0f ? 0.0f : x + 7.0f;
        benchmark::DoNotOptimize(level.game.objs_index().objs_at(level.game, {x, 370.0f + x * 0.3f}));
    }
}
BENCHMARK(BM_ObjsAt);

void BM_SetRotation(benchmark::State& state)
{
    TextureQuad quad;
    float angle = 0.0f;
    for (auto _ : state) {
        // Wrapping at a full turn keeps the angle small enough for a float to take the 0.01 step
        // accurately.
        angle = std::fmod(angle + 0.01f, 2.0f * std::numbers::pi_v<float>);
        benchmark::DoNotOptimize(quad.set_rotation(angle));
    }
}
BENCHMARK(BM_SetRotation);

} // namespace
