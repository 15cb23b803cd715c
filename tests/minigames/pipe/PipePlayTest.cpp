// The demo pipe game "pipe_1" played in its host through window messages:
// each turnable cell on the two water paths is turned to the solution
// table, the first quarter by a press and the rest queued while it turns.

#include "support/LiftPhases.h"
#include "support/MiniGameDriver.h"
#include "support/PipeSolution.h"

#include "minigames/pipe/PipeConnection.h"
#include "minigames/pipe/PipeElement.h"

#include "framework/graphics/Graphics.h"
#include "gui/app/ScreenSystem.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using vantr::math::Point2;
using vantr::pipe::PipeConnection;
using vantr::pipe::PipeElement;
using testsupport::kPipeSolution;
using testsupport::PipeSolution;
using testsupport::pipe_cell_centre;

namespace {

// Quarter turns clockwise from `from` to the nearest of `targets`.
int quarter_turns(int from, const std::set<int>& targets)
{
    int best = 4;
    for (int target : targets)
        best = std::min(best, ((target - from) % 4 + 4) % 4);
    return best;
}

// Turns the cell clockwise by `turns` quarters: one press, then the others
// queued while the first quarter plays; waits until it rests again.
void turn(testsupport::MiniGameDriver& driver, PipeElement& element, int turns)
{
    const Point2<int> at = pipe_cell_centre(element.cell());
    driver.click(at.x, at.y);
    ASSERT_TRUE(driver.tick_until([&] { return element.state() == PipeElement::state_turning; }, 100));
    for (int i = 1; i < turns; ++i)
        driver.click(at.x, at.y);
    EXPECT_EQ(element.queued_turns(), turns - 1);
    ASSERT_TRUE(driver.tick_until([&] { return element.resting(); }, 1000));
}

} // namespace

TEST(PipePlay, TurningEveryPieceToTheSolutionCompletesTheGame)
{
    testsupport::MiniGameDriver driver("pipe", "pipe_1");
    auto& game = driver.game_as<PipeConnection>();
    ASSERT_FALSE(game.is_complete());
    EXPECT_FLOAT_EQ(game.element({1, 0})->lift_min(), 64.0f / 72.0f) << "the lifted picture shrunk to the resting one";
    for (const PipeSolution& step : kPipeSolution) {
        PipeElement& element = *game.element(step.cell);
        ASSERT_TRUE(element.turnable());
        const int turns = quarter_turns(element.orientation(), step.orientations);
        if (turns > 0)
            turn(driver, element, turns);
        EXPECT_TRUE(step.orientations.count(element.orientation())) << step.cell.x << ";" << step.cell.y;
    }
    EXPECT_TRUE(game.is_complete());
    EXPECT_FLOAT_EQ(game.element({4, 2})->light(), 255.0f);
    ASSERT_TRUE(driver.tick_until([&] { return driver.confirm_completion(); }, 10));
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
    EXPECT_FALSE(driver.host_shown());
}

TEST(PipePlay, TurnsQueueUpToThreeAndPiecesInMotionBlockTheWater)
{
    testsupport::MiniGameDriver driver("pipe", "pipe_1");
    auto& game = driver.game_as<PipeConnection>();
    for (const PipeSolution& step : kPipeSolution)
        game.element(step.cell)->set_orientation(*step.orientations.begin());
    PipeElement& on_path = *game.element({1, 0});
    on_path.set_orientation(0);  // one quarter short of the solution
    ASSERT_FALSE(game.is_complete());

    // Off the path: one press and three queued turns make a full turn; a
    // fourth is not taken.
    PipeElement& aside = *game.element({1, 1});
    const int start = aside.orientation();
    const Point2<int> at = pipe_cell_centre(aside.cell());
    driver.click(at.x, at.y);
    ASSERT_TRUE(driver.tick_until([&] { return aside.state() == PipeElement::state_turning; }, 100));
    for (int i = 0; i < 4; ++i)
        driver.click(at.x, at.y);
    EXPECT_EQ(aside.queued_turns(), 3);
    ASSERT_TRUE(driver.tick_until([&] { return aside.resting(); }, 1000));
    EXPECT_EQ(aside.orientation(), start);

    // The other button clears the queue: the turn stops after its quarter.
    driver.click(at.x, at.y);
    ASSERT_TRUE(driver.tick_until([&] { return aside.state() == PipeElement::state_turning; }, 100));
    driver.click(at.x, at.y);
    driver.click(at.x, at.y);
    driver.right_press(at.x, at.y);
    driver.right_release(at.x, at.y);
    EXPECT_EQ(aside.queued_turns(), 0);
    ASSERT_TRUE(driver.tick_until([&] { return aside.resting(); }, 1000));
    EXPECT_EQ(aside.orientation(), (start + 1) % 4);

    // A quarter back on the path: the piece faces the solution from the end
    // of its lift, but carries water only once it rests.
    const Point2<int> path_at = pipe_cell_centre(on_path.cell());
    driver.right_press(path_at.x, path_at.y);
    driver.right_release(path_at.x, path_at.y);
    int moving_ticks = 0;
    while (!on_path.resting() && moving_ticks < 1000) {
        driver.tick();
        ++moving_ticks;
        if (on_path.resting())
            break;
        if (on_path.state() != PipeElement::state_lifting) {
            EXPECT_EQ(on_path.orientation(), 3);
        }
        EXPECT_FALSE(game.is_complete());
        EXPECT_FALSE(game.reached_by_water({4, 2}));
        EXPECT_FLOAT_EQ(game.element({4, 2})->light(), 0.0f);
    }
    EXPECT_GT(moving_ticks, 1);
    EXPECT_TRUE(game.is_complete());
}

// Draws the game on a black screen: the corner piece joins up and right at
// orientation 0, and each quarter turn moves both arms on clockwise. Copper
// is far redder than the grey tile.
void expect_corner_arms(PipeConnection& game, const PipeElement& corner, int orientation)
{
    Vorn::MemoryImage screen;
    screen.Create(1024, 768);
    Vorn::Graphics graphics(&screen);
    game.draw(&graphics);
    const Point2<int> arms[4] = {{0, -20}, {20, 0}, {0, 20}, {-20, 0}};
    for (int side = 0; side < 4; ++side) {
        const Point2<int> at = pipe_cell_centre(corner.cell()) + arms[side];
        const uint32_t pixel = screen.GetBits()[at.y * 1024 + at.x];
        const int red = int((pixel >> 16) & 0xFF);
        const int blue = int(pixel & 0xFF);
        const bool pipe = side == orientation || side == (orientation + 1) % 4;
        EXPECT_EQ(red - blue > 60, pipe) << "side " << side;
    }
}

TEST(PipePlay, RestingPiecesAreDrawnTurnedClockwiseByTheirOrientation)
{
    testsupport::MiniGameDriver driver("pipe", "pipe_1");
    auto& game = driver.game_as<PipeConnection>();
    PipeElement& corner = *game.element({3, 0});
    for (int orientation = 0; orientation < 4; ++orientation) {
        SCOPED_TRACE(orientation);
        corner.set_orientation(orientation);
        expect_corner_arms(game, corner, orientation);
    }
}

// The driver draws in software, where a turn shows no lift: the lifting
// ends at the first update after the press, and the lowering in the update
// in which the turning animation ends, which still plays its time.
TEST(PipePlay, DrawnInSoftwareATurnShowsNoLift)
{
    testsupport::MiniGameDriver driver("pipe", "pipe_1");
    auto& game = driver.game_as<PipeConnection>();
    PipeElement& corner = *game.element({3, 0});
    corner.set_orientation(0);
    const Point2<int> at = pipe_cell_centre(corner.cell());
    driver.click(at.x, at.y);
    ASSERT_EQ(corner.state(), PipeElement::state_lifting);
    driver.tick();
    ASSERT_EQ(corner.state(), PipeElement::state_turning) << "lifted at the first update";
    int turning_ticks = 1;
    ASSERT_TRUE(driver.tick_until([&] {
        EXPECT_NE(corner.state(), PipeElement::state_lowering) << "comes down with the turn's last update";
        if (corner.resting())
            return true;
        ++turning_ticks;
        return false;
    }, 1000));
    EXPECT_EQ(corner.orientation(), 1);
    expect_corner_arms(game, corner, 1);
    EXPECT_GT(turning_ticks, 1) << "the turning animation plays";
}

// Through the 3D device a turn lifts the piece over the lift time, from the
// resting picture's size up to the lifted picture's, plays the quarter turn
// and lowers it over the lowering time (0.12 s each in the demo).
TEST(PipePlay, DrawnIn3DATurnLiftsThePieceAndLowersItOverTheirTimes)
{
    testsupport::MiniGameDriver driver("pipe", "pipe_1");
    driver.report_3d_acceleration();
    auto& game = driver.game_as<PipeConnection>();
    PipeElement& corner = *game.element({3, 0});
    corner.set_orientation(0);
    const Point2<int> at = pipe_cell_centre(corner.cell());
    driver.click(at.x, at.y);
    ASSERT_EQ(corner.state(), PipeElement::state_lifting);
    EXPECT_FLOAT_EQ(corner.lift(), corner.lift_min()) << "at the resting picture's size";
    const auto phases = testsupport::lift_phases(driver, [&corner] {
        return testsupport::LiftSample{int(corner.state()), corner.lift()};
    });
    const float tick = static_cast<float>(driver.system().tick_ms()) / 1000.0f;
    testsupport::expect_lift_then_lowering(phases, corner.lift_min(), 0.12f, 0.12f, tick);
    EXPECT_EQ(corner.orientation(), 1);
    expect_corner_arms(game, corner, 1);
}
