// The demo falling-lines games played in their host through window
// messages: "froblin_1" (7 x 7 cells of 64 pixels from (288, 160), five
// types, runs of 3, 45 to complete) by dragging the hinted lines, some of
// them the long way round the board; "froblin_stuck", a board without any
// move, for the shuffle question.

#include "support/MiniGameDriver.h"

#include "gui/menus/FroblinNeedShuffleScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "minigames/froblin/Froblin.h"
#include "minigames/froblin/FroblinElement.h"
#include "minigames/froblin/FroblinSettings.h"
#include "platform/system/Rand.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using testsupport::MiniGameDriver;
using vantr::froblin::Froblin;
using vantr::froblin::FroblinElement;
using Cell = vantr::math::Point2<int>;

namespace {

constexpr int kSide = 7;
constexpr int kCell = 64;
// The hint shows at once, so that a whole game takes few ticks.
const MiniGameDriver::Config kQuickHint = {{"froblin/@time_for_hint", "0"}};

Cell centre(Cell c)
{
    return {288 + c.x * kCell + kCell / 2, 160 + c.y * kCell + kCell / 2};
}

std::vector<int> board_types(const Froblin& game)
{
    std::vector<int> types;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            types.push_back(game.element_at({x, y}) ? game.element_at({x, y})->type() : -1);
    return types;
}

// A run of three equal types in a row or column of the board.
bool has_ready_run(const Froblin& game)
{
    const std::vector<int> t = board_types(game);
    const auto at = [&](int x, int y) { return t[static_cast<std::size_t>(x + y * kSide)]; };
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((x + 2 < kSide && at(x, y) == at(x + 1, y) && at(x, y) == at(x + 2, y)) ||
                (y + 2 < kSide && at(x, y) == at(x, y + 1) && at(x, y) == at(x, y + 2)))
                return true;
    return false;
}

std::vector<Cell> hinted(const Froblin& game)
{
    std::vector<Cell> cells;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (game.element_at({x, y})->hint())
                cells.push_back({x, y});
    return cells;
}

// The hint's move: the element that does not share the run's column (or
// row) goes there by shifting its row (or column). Returns the pressed cell
// and the shift in cells.
std::pair<Cell, Cell> hinted_move(const std::vector<Cell>& hint)
{
    for (const Cell& mover : hint)
    {
        const Cell run = hint.front() != mover ? hint.front() : hint.back();
        bool column_run = true;
        bool row_run = true;
        for (const Cell& other : hint)
            if (other != mover)
            {
                column_run = column_run && other.x == run.x && other.x != mover.x;
                row_run = row_run && other.y == run.y && other.y != mover.y;
            }
        if (column_run)
            return {mover, {run.x - mover.x, 0}};
        if (row_run)
            return {mover, {0, run.y - mover.y}};
    }
    return {{}, {}};
}

// Presses on the cell, drags by the pixels and holds there for a tick.
void hold(MiniGameDriver& driver, Cell cell, Cell by)
{
    const Cell from = centre(cell);
    driver.press(from.x, from.y);
    driver.tick();
    driver.move(from.x + by.x, from.y + by.y);
    driver.tick();
}

void drop(MiniGameDriver& driver, Cell cell, Cell by)
{
    hold(driver, cell, by);
    const Cell from = centre(cell);
    driver.release(from.x + by.x, from.y + by.y);
}

int active_count(const Froblin& game)
{
    int count = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (const auto element = game.element_at({x, y}); element && element->active())
                ++count;
    return count;
}

class FroblinPlayTest : public testing::Test
{
protected:
    FroblinPlayTest() { platform::srand(29); }
};

} // namespace

TEST_F(FroblinPlayTest, HintedDragsFillTheBarAndCompleteTheGame)
{
    MiniGameDriver driver("froblin", "froblin_1", kQuickHint);
    auto& game = driver.game_as<Froblin>();
    EXPECT_FALSE(has_ready_run(game));
    EXPECT_FALSE(game.no_move_left());
    for (int move = 0; game.consumed_count() < 45; ++move)
    {
        ASSERT_LT(move, 60) << "the game never completed";
        ASSERT_TRUE(driver.tick_until([&] { return !hinted(game).empty(); }, 100)) << "move " << move;
        const auto [cell, shift] = hinted_move(hinted(game));
        ASSERT_NE(shift, Cell{}) << "move " << move;
        // Every third move goes the long way round: the line wraps.
        Cell cells = shift;
        if (move % 3 == 2)
            cells = shift.x != 0 ? Cell{shift.x - (shift.x > 0 ? kSide : -kSide), 0}
                                 : Cell{0, shift.y - (shift.y > 0 ? kSide : -kSide)};
        const unsigned int before = game.consumed_count();
        drop(driver, cell, cells * kCell);
        ASSERT_TRUE(driver.tick_until([&] { return game.idle(); }, 2000)) << "move " << move;
        EXPECT_GE(game.consumed_count(), before + 3) << "move " << move;
        if (game.consumed_count() < 45) {
            EXPECT_FALSE(has_ready_run(game)) << "runs left after the cascade of move " << move;
        }
    }
    EXPECT_TRUE(game.is_complete());
    ASSERT_TRUE(driver.tick_until(
        [&] { return dynamic_cast<vantr::game::gui::MiniGameCompleteScreen*>(driver.top()) != nullptr; }, 1000));
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_THAT(driver.events(), testing::ElementsAre("complete", "leave"));
}

TEST_F(FroblinPlayTest, ReleaseWithoutMatchSlidesBackAndLeavesTheBoard)
{
    MiniGameDriver driver("froblin", "froblin_1", kQuickHint);
    auto& game = driver.game_as<Froblin>();
    const std::vector<int> before = board_types(game);
    // Half a cell is beyond the catching distance of any alignment.
    drop(driver, {3, 3}, {kCell / 2, 0});
    driver.tick();
    EXPECT_FALSE(game.idle()) << "the line slides rather than jumping home";
    ASSERT_TRUE(driver.tick_until([&] { return game.idle(); }, 1000));
    EXPECT_EQ(board_types(game), before);
    EXPECT_EQ(game.consumed_count(), 0u);

    // A press and release without moving catches no line.
    const Cell at = centre({1, 1});
    driver.press(at.x, at.y);
    driver.tick();
    driver.release(at.x, at.y);
    driver.tick();
    EXPECT_TRUE(game.idle());
    EXPECT_EQ(board_types(game), before);
}

TEST_F(FroblinPlayTest, MatchShowsWithinStartDistanceAndHoldsWithinFinishDistance)
{
    MiniGameDriver driver("froblin", "froblin_1", kQuickHint);
    auto& game = driver.game_as<Froblin>();
    ASSERT_TRUE(driver.tick_until([&] { return !hinted(game).empty(); }, 100));
    const auto [cell, shift] = hinted_move(hinted(game));
    const Cell target = shift * kCell;
    const Cell along = shift.x != 0 ? Cell{1, 0} : Cell{0, 1};
    hold(driver, cell, target - along * 20);
    // Pixels short of the alignment, in order while the line is held, and
    // whether the match shows there (catching distance 14, holding 24).
    const struct
    {
        int short_by;
        bool shown;
    } steps[] = {{20, false}, {10, true}, {20, true}, {23, true}, {30, false}, {20, false}, {0, true}};
    const Cell from = centre(cell);
    for (const auto& step : steps)
    {
        const Cell to = from + target - along * step.short_by;
        driver.move(to.x, to.y);
        driver.tick();
        EXPECT_EQ(active_count(game) > 0, step.shown) << step.short_by << " pixels short";
    }
    const Cell to = from + target;
    driver.release(to.x, to.y);
    ASSERT_TRUE(driver.tick_until([&] { return game.idle(); }, 2000));
    EXPECT_GE(game.consumed_count(), 3u);
}

TEST_F(FroblinPlayTest, ShuffleGivesABoardWithAMoveAndNoReadyRun)
{
    MiniGameDriver driver("froblin", "froblin_1", kQuickHint);
    auto& game = driver.game_as<Froblin>();
    for (int i = 0; i < 5; ++i)
    {
        const std::vector<int> before = board_types(game);
        game.shuffle();
        EXPECT_NE(board_types(game), before);
        EXPECT_FALSE(game.no_move_left());
        EXPECT_FALSE(has_ready_run(game));
    }
}

TEST_F(FroblinPlayTest, BoardWithoutMovesAsksToShuffle)
{
    MiniGameDriver driver("froblin", "froblin_stuck");
    auto& game = driver.game_as<Froblin>();
    EXPECT_TRUE(game.no_move_left());
    driver.tick();
    EXPECT_NE(dynamic_cast<vantr::game::gui::FroblinNeedShuffleScreen*>(driver.top()), nullptr);
    EXPECT_TRUE(game.is_paused());
}

TEST_F(FroblinPlayTest, TheFirstMovementDecidesTheLinesDirection)
{
    MiniGameDriver driver("froblin", "froblin_1", kQuickHint);
    auto& game = driver.game_as<Froblin>();
    // The held line's cells are empty on the board while it is caught.
    const struct
    {
        Cell first_move;
        bool row;
    } cases[] = {{{20, 20}, true}, {{-20, 20}, true}, {{20, 10}, true}, {{10, 20}, false}, {{0, -5}, false}};
    for (const auto& c : cases)
    {
        hold(driver, {3, 3}, c.first_move);
        EXPECT_EQ(game.element_at({0, 3}) == nullptr, c.row) << c.first_move.x << ", " << c.first_move.y;
        EXPECT_EQ(game.element_at({3, 0}) == nullptr, !c.row) << c.first_move.x << ", " << c.first_move.y;
        const Cell at = centre({3, 3}) + c.first_move;
        driver.release(at.x, at.y);
        ASSERT_TRUE(driver.tick_until([&] { return game.idle(); }, 1000));
    }
}

TEST_F(FroblinPlayTest, TheHintWaitsForItsTimeWithoutProgress)
{
    MiniGameDriver driver("froblin", "froblin_1", {{"froblin/@time_for_hint", "2"}});
    auto& game = driver.game_as<Froblin>();
    ASSERT_TRUE(driver.tick_until([&] { return !hinted(game).empty(); }, 1000));
    EXPECT_GE(game.play_time(), 2.0f);
    EXPECT_LT(game.play_time(), 2.1f);
    // The hint stays until elements disappear, and the wait starts again.
    const auto [cell, shift] = hinted_move(hinted(game));
    drop(driver, cell, shift * kCell);
    ASSERT_TRUE(driver.tick_until([&] { return game.idle(); }, 2000));
    ASSERT_GE(game.consumed_count(), 3u);
    const float progress_time = game.play_time();
    EXPECT_TRUE(hinted(game).empty());
    ASSERT_TRUE(driver.tick_until([&] { return !hinted(game).empty(); }, 1000));
    EXPECT_GE(game.play_time() - progress_time, 1.5f);
}

TEST_F(FroblinPlayTest, ADraggedLineShowsItsLeavingElementsAtTheOppositeEdge)
{
    MiniGameDriver driver("froblin", "froblin_1", kQuickHint);
    auto& game = driver.game_as<Froblin>();
    Vorn::MemoryImage screen;
    screen.Create(1024, 768);
    const auto alpha_at = [&](int x, int y) {
        screen.Clear();
        Vorn::Graphics g(&screen);
        game.draw(&g);
        return screen.GetBits()[y * 1024 + x] >> 24;
    };
    // Row 3 held half a cell to the left: its first element leaves the
    // board at the left edge (x 288) and shows again at the right (x 736).
    const int y = centre({0, 3}).y;
    EXPECT_EQ(alpha_at(730, y), 0u) << "beside the last element, centred at x 704";
    hold(driver, {3, 3}, {-kCell / 2, 0});
    EXPECT_GT(alpha_at(730, y), 128u);
    EXPECT_GT(alpha_at(290, y), 128u);
    EXPECT_EQ(alpha_at(280, y), 0u) << "nothing is drawn outside the board";
}
