// The demo board-recovery game "board_recovery_1" played in its host: the
// cursor traces the lines along the polylines the builder drew them from.

#include "../../../tools/databuilder/DemoBoardLines.h"

#include "support/MiniGameDriver.h"

#include "minigames/board_recovery/BoardRecovery.h"
#include "minigames/board_recovery/BoardRecoveryLine.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using vantr::board_recovery::BoardRecovery;
using vantr::board_recovery::BoardRecoveryLine;

namespace {

using Polyline = std::vector<std::pair<int, int>>;

// Moves the held cursor along the polyline in steps of at most 4 pixels, a
// tick each, up to `share` of its length.
void trace(testsupport::MiniGameDriver& driver, const Polyline& points, double share = 1.0)
{
    // The full length is summed first because `share` is a part of the whole polyline, not of a
    // single segment.
    double total = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        total += std::hypot(points[i + 1].first - points[i].first, points[i + 1].second - points[i].second);
    double walked = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto [ax, ay] = points[i];
        const auto [bx, by] = points[i + 1];
        const double length = std::hypot(bx - ax, by - ay);
        // Rounding up keeps the steps within 4 pixels: a segment of length 10 gets 3 steps, and
        // from (0, 0) to (10, 0) the cursor visits x = 3, 7 and 10. A segment of length 0 gets no
        // steps, so nothing is divided by zero.
        const int steps = int(std::ceil(length / 4.0));
        for (int s = 1; s <= steps; ++s) {
            if (walked + length * s / steps > total * share)
                return;
            // Points are computed from the segment's start rather than from the previous point, so
            // rounding errors do not add up along the way.
            driver.move(int(std::lround(ax + (bx - ax) * double(s) / steps)),
                        int(std::lround(ay + (by - ay) * double(s) / steps)));
            driver.tick();
        }
        walked += length;
    }
}

// Leaves the button held, which trace relies on. The caller has to release it before another
// stroke can begin.
void press_at_start(testsupport::MiniGameDriver& driver, const Polyline& points)
{
    driver.press(points.front().first, points.front().second);
    driver.tick();
}

} // namespace

TEST(BoardRecoveryPlay, TracingEveryLineCompletesTheGameAfterMoreThanASecond)
{
    testsupport::MiniGameDriver driver("board_recovery", "board_recovery_1");
    auto& game = driver.game_as<BoardRecovery>();
    // The loop below pairs lines and polylines by index, so their numbers have to agree first.
    ASSERT_EQ(game.lines().size(), DemoBoardLines().size());
    for (std::size_t i = 0; i < DemoBoardLines().size(); ++i) {
        SCOPED_TRACE(i);
        // Lines 0 and 2 from end 0, line 1 backwards from end 1.
        Polyline points = DemoBoardLines()[i];
        // Reversing puts the press on end 1, and the line must then accept the stroke in the
        // opposite direction.
        if (i == 1)
            std::reverse(points.begin(), points.end());
        const BoardRecoveryLine& line = *game.lines()[i];
        press_at_start(driver, points);
        ASSERT_EQ(line.state(), BoardRecoveryLine::state_process);
        EXPECT_EQ(line.active_end(), i == 1 ? 1 : 0);
        trace(driver, points);
        // Reaching the far end completes the line while the button is still down; the release
        // comes after.
        EXPECT_EQ(line.state(), BoardRecoveryLine::state_complete);
        driver.release(points.back().first, points.back().second);
        const auto& centre = points[1];
        // The picture is indexed with rows of 1024 pixels, and the top byte of a pixel is its
        // opacity. The bound lies below 255 because the brush fades away from its centre, and the
        // cursor may pass slightly beside this point.
        EXPECT_GT(line.brush().image()->GetBits()[centre.second * 1024 + centre.first] >> 24, 200u)
            << "the trace is revealed";
    }
    EXPECT_FALSE(game.is_complete());
    // With the last line finished the game still waits, so ticks run until something other than
    // the host is on top.
    ASSERT_TRUE(driver.tick_until([&] { return driver.top() != static_cast<void*>(&driver.host()); }, 1000));
    EXPECT_GT(game.completion_time(), 1.0f);
    EXPECT_LT(game.completion_time(), 1.1f);
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST(BoardRecoveryPlay, StrayOrEarlyReleasedStrokesAreThrownAway)
{
    testsupport::MiniGameDriver driver("board_recovery", "board_recovery_1");
    auto& game = driver.game_as<BoardRecovery>();
    const Polyline& points = DemoBoardLines()[0];
    const BoardRecoveryLine& line = *game.lines()[0];

    driver.press(500, 100);  // on no end
    driver.tick();
    EXPECT_EQ(line.state(), BoardRecoveryLine::state_idle);
    driver.release(500, 100);

    // Released halfway: the stroke and what it revealed are gone.
    press_at_start(driver, points);
    trace(driver, points, 0.5);
    // Makes sure the half stroke was still running, so that the idle state below comes from the
    // release and not from straying.
    ASSERT_EQ(line.state(), BoardRecoveryLine::state_process);
    driver.release(points[1].first, points[1].second);
    EXPECT_EQ(line.state(), BoardRecoveryLine::state_idle);
    EXPECT_FALSE(line.brush().active());

    // Off the trace: the stroke strays and ends while the button is held.
    press_at_start(driver, points);
    // This point may have been reached by the abandoned stroke, so opacity 0 shows that the new
    // press hid the picture again.
    EXPECT_EQ(line.brush().image()->GetBits()[points[1].second * 1024 + points[1].first] >> 24, 0u)
        << "a new stroke starts from a hidden picture";
    // A single jump of 8 pixels across and 30 down from the start takes the cursor off the line.
    driver.move(points[0].first + 8, points[0].second + 30);
    driver.tick();
    EXPECT_EQ(line.state(), BoardRecoveryLine::state_idle);
    // The button has been down since the stroke ended, so following the right path again is not
    // enough to restart it.
    trace(driver, points);
    EXPECT_EQ(line.state(), BoardRecoveryLine::state_idle) << "no stroke runs without a new press";
    driver.release(points.back().first, points.back().second);

    // A complete line ignores presses on its ends.
    press_at_start(driver, points);
    trace(driver, points);
    driver.release(points.back().first, points.back().second);
    // Completion has to hold before the next press, or the final check would not show that the
    // press was ignored.
    ASSERT_EQ(line.state(), BoardRecoveryLine::state_complete);
    press_at_start(driver, points);
    EXPECT_EQ(line.state(), BoardRecoveryLine::state_complete);
}
