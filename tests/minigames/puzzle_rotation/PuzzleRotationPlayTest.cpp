// The demo rotation puzzle "puzzle_rotation_1" played in its host through
// window messages: 3 x 3 tiles of 128 pixels from (320, 192).

#include "support/LiftPhases.h"
#include "support/MiniGameDriver.h"
#include "support/TempDir.h"

#include "gui/app/ScreenSystem.h"
#include "minigames/puzzle_rotation/PuzzleRotation.h"
#include "minigames/puzzle_rotation/PuzzleRotationElement.h"
#include "minigames/puzzle_rotation/PuzzleRotationSettings.h"

#include "platform/system/Rand.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::MiniGameDriver;
using vantr::math::Point2;
using vantr::puzzle_rotation::orientation_angle;
using vantr::puzzle_rotation::PuzzleRotation;
using vantr::puzzle_rotation::PuzzleRotationElement;

namespace {

constexpr float kPi = 3.1415927f;

Point2<int> middle(const PuzzleRotationElement& tile)
{
    const Point2<float> c = tile.centre();
    return {int(c.x), int(c.y)};
}

// The same board in every test, whatever ran before.
struct Seeded
{
    explicit Seeded(unsigned seed) { platform::srand(seed); }
};

class PuzzleRotationPlay : public testing::Test
{
protected:

    // A press of the left (or right) button on the tile, then ticks until
    // every tile rests again.
    void turn(const PuzzleRotationElement& tile, bool left = true)
    {
        const Point2<int> at = middle(tile);
        left ? driver->press(at.x, at.y) : driver->right_press(at.x, at.y);
        left ? driver->release(at.x, at.y) : driver->right_release(at.x, at.y);
        driver->tick();
        ASSERT_NE(tile.state(), PuzzleRotationElement::state_resting) << "the press starts a turn";
        ASSERT_TRUE(driver->tick_until([&] { return all_resting(); }, 600));
    }

    bool all_resting() const
    {
        for (const auto& tile : game().tiles()) {
            if (tile->state() != PuzzleRotationElement::state_resting)
                return false;
        }
        return true;
    }

    // Every tile but `except` turned the right way round by left presses.
    void solve_all_but(const PuzzleRotationElement* except)
    {
        for (const auto& tile : game().tiles()) {
            while (tile.get() != except && tile->orientation() != 0)
                turn(*tile);
        }
    }

    PuzzleRotation& game() const { return driver->game_as<PuzzleRotation>(); }

    Seeded seeded{7};
    std::unique_ptr<MiniGameDriver> driver = std::make_unique<MiniGameDriver>("puzzle_rotation", "puzzle_rotation_1");
};

} // namespace

TEST_F(PuzzleRotationPlay, TilesLieRowByRowOnTheBoardAndTheBoardStartsUnsolved)
{
    ASSERT_EQ(game().tiles().size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const PuzzleRotationElement& tile = *game().tiles()[std::size_t(i)];
        EXPECT_EQ(tile.cell(), (Point2<int>{i % 3, i / 3}));
        EXPECT_TRUE(tile.is_rotatable());
        EXPECT_EQ(game().tile_at(middle(tile)).get(), &tile);
        EXPECT_FLOAT_EQ(tile.low_scale(), 128.0f / 160.0f) << "the up picture is larger";
    }
    EXPECT_FALSE(game().is_complete());
    struct Outside
    {
        Point2<int> point;
        const char* where;
    };
    for (const Outside& o : {Outside{{319, 300}, "left of the board"}, Outside{{400, 191}, "above it"},
                             Outside{{704, 300}, "right of it"}, Outside{{400, 576}, "below it"}})
        EXPECT_EQ(game().tile_at(o.point), nullptr) << o.where;
}

TEST_F(PuzzleRotationPlay, LeftPressesPerTileByItsOrientationSolveThePuzzle)
{
    solve_all_but(nullptr);
    EXPECT_TRUE(game().is_complete());
    ASSERT_TRUE(driver->tick_until([&] { return driver->confirm_completion(); }, 10));
    EXPECT_EQ(driver->events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST_F(PuzzleRotationPlay, ATurnSwingsFromTheOldAngleToTheUnwrappedNewOneAndCompletesOnlyWhenLowered)
{
    PuzzleRotationElement& first = *game().tiles().front();
    PuzzleRotationElement& last = *game().tiles().back();
    // The host stops handing on presses once the board is solved.
    last.set_orientation(3);
    struct Case
    {
        PuzzleRotationElement* tile;
        int from;
        bool left;
        float start_angle;
        float end_angle;
        int to;
    };
    // Left raises the orientation, right lowers it; the angle is not wrapped.
    const Case cases[] = {{&first, 0, false, 0, kPi / 2, 3}, {&last, 3, true, -3 * kPi / 2, -2 * kPi, 0}};
    for (const Case& c : cases) {
        if (c.tile == &last)
            solve_all_but(&last);
        c.tile->set_orientation(c.from);
        const Point2<int> at = middle(*c.tile);
        c.left ? driver->press(at.x, at.y) : driver->right_press(at.x, at.y);
        c.left ? driver->release(at.x, at.y) : driver->right_release(at.x, at.y);
        EXPECT_FLOAT_EQ(c.tile->angle(), c.start_angle) << "from " << c.from;
        float lowered_at = 0;
        bool complete_while_moving = false;
        ASSERT_TRUE(driver->tick_until([&] {
            if (c.tile->state() == PuzzleRotationElement::state_lowering)
                lowered_at = c.tile->angle();
            const bool resting = c.tile->state() == PuzzleRotationElement::state_resting;
            complete_while_moving = complete_while_moving || (!resting && game().is_complete());
            return resting;
        }, 600));
        EXPECT_FLOAT_EQ(lowered_at, c.end_angle) << "from " << c.from;
        EXPECT_EQ(c.tile->orientation(), c.to);
        EXPECT_FALSE(complete_while_moving) << "a moving tile is never solved";
    }
    EXPECT_TRUE(game().is_complete());
}

// Presses of both buttons in every phase of a turn. The driver draws
// without 3D, where a turn shows no lift: the lift ends at its first update,
// the turn plays, and the lowering ends at its first update.
TEST_F(PuzzleRotationPlay, PressesDuringATurnAreIgnoredAndSoftwareShowsNoLift)
{
    PuzzleRotationElement& tile = *game().tiles().front();
    const int before = tile.orientation();
    const Point2<int> at = middle(tile);
    driver->press(at.x, at.y);
    driver->release(at.x, at.y);
    const auto press_both_and_tick = [&] {
        driver->press(at.x, at.y);
        driver->release(at.x, at.y);
        driver->right_press(at.x, at.y);
        driver->right_release(at.x, at.y);
        driver->tick();
    };
    ASSERT_EQ(tile.state(), PuzzleRotationElement::state_lifting);
    press_both_and_tick();
    ASSERT_EQ(tile.state(), PuzzleRotationElement::state_turning) << "lifted at the first update";
    int turning_updates = 0;
    while (tile.state() == PuzzleRotationElement::state_turning && turning_updates < 600) {
        press_both_and_tick();
        ++turning_updates;
    }
    EXPECT_GT(turning_updates, 1) << "the turn itself is animated";
    ASSERT_EQ(tile.state(), PuzzleRotationElement::state_lowering);
    EXPECT_EQ(tile.orientation(), before) << "not yet turned while it comes down";
    press_both_and_tick();
    EXPECT_EQ(tile.state(), PuzzleRotationElement::state_resting) << "lowered at its first update";
    EXPECT_EQ(tile.orientation(), (before + 1) % 4) << "one quarter, from the first press only";
}

// Through the 3D device a turn lifts the tile over the lift time, from the
// resting picture's size up to the lifted picture's, turns it and lowers it
// over the lowering time (0.12 s each in the demo).
TEST_F(PuzzleRotationPlay, DrawnIn3DATurnLiftsTheTileAndLowersItOverTheirTimes)
{
    driver->report_3d_acceleration();
    PuzzleRotationElement& tile = *game().tiles().front();
    tile.set_orientation(3);
    const Point2<int> at = middle(tile);
    driver->press(at.x, at.y);
    driver->release(at.x, at.y);
    ASSERT_EQ(tile.state(), PuzzleRotationElement::state_lifting);
    EXPECT_FLOAT_EQ(tile.scale(), tile.low_scale()) << "at the resting picture's size";
    const auto phases = testsupport::lift_phases(*driver, [&tile] {
        return testsupport::LiftSample{int(tile.state()), tile.scale()};
    });
    const float tick = static_cast<float>(driver->system().tick_ms()) / 1000.0f;
    testsupport::expect_lift_then_lowering(phases, tile.low_scale(), 0.12f, 0.12f, tick);
    EXPECT_EQ(tile.orientation(), 0);
}

TEST_F(PuzzleRotationPlay, ARestingTileUnderTheCursorAsksForTheHandAndAMovingOneDoesNot)
{
    const PuzzleRotationElement& tile = *game().tiles()[4];
    const Point2<int> at = middle(tile);
    driver->move(at.x, at.y);
    driver->tick();
    EXPECT_EQ(game().cursor(), 1);
    driver->move(100, 100);
    driver->tick();
    EXPECT_EQ(game().cursor(), 0) << "off the board";
    driver->move(at.x, at.y);
    driver->press(at.x, at.y);
    driver->release(at.x, at.y);
    driver->tick();
    EXPECT_NE(tile.state(), PuzzleRotationElement::state_resting);
    EXPECT_EQ(game().cursor(), 0) << "no hand during the turn";
}

TEST(PuzzleRotationBoard, ABoardThatComesOutSolvedIsShuffledAgain)
{
    // The host's skin loads the pictures of a one-tile board of our own.
    MiniGameDriver driver("puzzle_rotation", "puzzle_rotation_1");
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"),
                            R"(<mini_games><one graphics_dir="data/Gui/MiniGames/puzzle_rotation" board_pos="0;0"
        board_rows_cols="1;1" cell_size="128;128"/></mini_games>)");
    vantr::lumora::XmlAttributesReader document;
    ASSERT_TRUE(document.load(dir.file("mini_games.xml")));
    // A seed whose first draw solves the tile and whose second does not.
    unsigned seed = 1;
    int second = 0;
    for (;; ++seed) {
        platform::srand(seed);
        const int first = platform::rand() % 4;
        second = platform::rand() % 4;
        if (first == 0 && second != 0)
            break;
    }
    platform::srand(seed);
    PuzzleRotation game;
    game.init(std::make_shared<vantr::puzzle_rotation::PuzzleRotationSettings>(document, "one",
                                                                               [] { return Point2<int>{}; }));
    ASSERT_EQ(game.tiles().size(), 1u);
    EXPECT_EQ(game.tiles().front()->orientation(), second);
    EXPECT_FALSE(game.is_complete());
}
