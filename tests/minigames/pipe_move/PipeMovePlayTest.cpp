// The demo pipe-moving game "pipe_move_1" played in its host through window
// messages. The pipe is cut into seven vertical strips, all 400 pixels high
// and lying at y 0 when home: the valve (fixed, first in the list), five
// loose strips in joint order from left to right, the drain (fixed, last).
// A strip's home is the valve's right edge plus the widths of the strips
// before it.

#include "support/MiniGameDriver.h"

#include "minigames/pipe_move/PipeLeak.h"
#include "minigames/pipe_move/PipeMove.h"
#include "minigames/pipe_move/PipeMoveElement.h"
#include "minigames/pipe_move/PipeMoveSettings.h"
#include "minigames/pipe_move/SpotRenderer.h"

#include "framework/graphics/MemoryImage.h"
#include "platform/system/Rand.h"
#include "gui/minigames/MiniGameScreen.h"
#include "lumora/gui/ImageCheckButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using testsupport::MiniGameDriver;
using vantr::math::Point2;
using vantr::pipe_move::PipeLeak;
using vantr::pipe_move::PipeMove;
using vantr::pipe_move::PipeMoveElement;

namespace {

// Leaves out the two fixed pieces: index 0 is the valve, 1 to 5 are the loose strips and `kLoose +
// 1` is the drain, so the list holds `kLoose + 2`.
constexpr int kLoose = 5;

// The reference points into the game's own list and is valid only as long as the game keeps the
// element.
PipeMoveElement& piece(PipeMove& game, int index)
{
    return *game.elements()[std::size_t(index)];
}

// Where loose strip `n` (1 to 5) lies in the whole pipe.
Point2<int> home(PipeMove& game, int n)
{
    // Adds up the widths of pieces 0 to n - 1, so home 1 is just the valve's width. The sum holds
    // for the drain as well, with n equal to `kLoose + 1`.
    int x = 0;
    for (int i = 0; i < n; ++i)
        x += piece(game, i).image()->GetWidth();
    return {x, 0};
}

// Among the pieces hit at the point the highest order wins. The comparison is strict, so of two
// pieces with equal order, such as the two fixed ones, the earlier in the list counts as the top.
bool topmost_at(PipeMove& game, const PipeMoveElement& element, const Point2<int>& p)
{
    const PipeMoveElement* top = nullptr;
    for (const auto& e : game.elements()) {
        if (e->hit_test(p) && (!top || e->order() > top->order()))
            top = e.get();
    }
    return top == &element;
}

// Presses on a visible pixel of the piece that nothing covers; the point
// pressed, none when every try missed it (under a host button, say).
std::optional<Point2<int>> catch_piece(MiniGameDriver& driver, PipeMove& game, PipeMoveElement& element)
{
    // On success the button is still down and the piece in the hand, so the caller must move or
    // release it. Points are tried every five pixels, skipping those where another piece lies on
    // top.
    const Point2<int> at = element.pixel_position();
    for (int y = 0; y < element.image()->GetHeight(); y += 5) {
        for (int x = 0; x < element.image()->GetWidth(); x += 5) {
            const Point2<int> p = at + Point2<int>{x, y};
            if (!topmost_at(game, element, p))
                continue;
            driver.press(p.x, p.y);
            // The press takes effect in the game's next tick, so `held` can be asked only after
            // it.
            driver.tick();
            if (element.held())
                return p;
            // A missed press is let go before the next try, otherwise the button would still be
            // down at the following press.
            driver.release(p.x, p.y);
        }
    }
    return std::nullopt;
}

// Drags the piece so that it lies `offset` from its home, and lets go.
void drag_home(MiniGameDriver& driver, PipeMove& game, int n, const Point2<int>& offset = {0, 0})
{
    PipeMoveElement& element = piece(game, n);
    const std::optional<Point2<int>> from = catch_piece(driver, game, element);
    // A failed assertion returns from this helper only; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(from) << "piece " << n;
    // The pointer moves by the same distance as the piece has to, which keeps the grip. A piece at
    // (300, 200) caught at (310, 220) with its home at (100, 0) needs the pointer at (110, 20).
    const Point2<int> to = *from + home(game, n) + offset - element.pixel_position();
    driver.move(to.x, to.y);
    // The piece follows the pointer in the game's ticks, so some must pass before the release.
    driver.tick(3);
    driver.release(to.x, to.y);
}

void wait_until_settled(MiniGameDriver& driver, PipeMove& game)
{
    // Attached and loose are the two states of rest; a piece in any other state is still on its
    // way. The wait is bounded so that a piece that never settles fails the test instead of
    // hanging it.
    ASSERT_TRUE(driver.tick_until([&] {
        for (const auto& e : game.elements()) {
            if (e->state() != PipeMoveElement::attached && e->state() != PipeMoveElement::loose)
                return false;
        }
        return true;
    }, 2000));
}

// The neighbour on the left must already be attached, since a strip dropped home needs something
// to weld to. The tests therefore place strips in ascending order.
void place(MiniGameDriver& driver, PipeMove& game, int n)
{
    drag_home(driver, game, n);
    wait_until_settled(driver, game);
    EXPECT_EQ(piece(game, n).state(), PipeMoveElement::attached) << "piece " << n;
    EXPECT_EQ(piece(game, n).pixel_position(), home(game, n)) << "piece " << n;
}

// Works as a toggle: the first call starts the test, the next one ends it. The tick lets the game
// act on the click.
void switch_test(MiniGameDriver& driver)
{
    driver.click_button(driver.host().test_check_button());
    driver.tick();
}

// The same scattering in every test, whatever ran before.
struct Seeded
{
    explicit Seeded(unsigned seed) { platform::srand(seed); }
};

class PipeMovePlay : public testing::Test
{
protected:
    // Members are initialised in the order of their declaration, so the seed is set before the
    // driver builds the game and scatters its pieces.
    Seeded seeded{31};
    MiniGameDriver driver{"pipe_move", "pipe_move_1"};
    // Refers to the game inside `driver` and must stay declared after it.
    PipeMove& game = driver.game_as<PipeMove>();
};

} // namespace

TEST_F(PipeMovePlay, TheValveAndDrainStayAndTheOthersLieLooseInCutOrder)
{
    ASSERT_EQ(game.elements().size(), std::size_t(kLoose + 2));
    EXPECT_EQ(game.start_element(), game.elements().front());
    EXPECT_EQ(game.end_element(), game.elements().back());
    for (int i = 0; i < kLoose + 2; ++i) {
        const PipeMoveElement& e = piece(game, i);
        const bool fixed = i == 0 || i == kLoose + 1;
        EXPECT_EQ(e.fixed(), fixed) << i;
        // The number follows the place in the list, so strip 1 has order 2 and strip 5 has order
        // 6, while both fixed pieces lie at the bottom with 0.
        EXPECT_EQ(e.order(), fixed ? 0 : i + 1) << "numbers of fixed pieces are skipped";
        EXPECT_EQ(e.state(), fixed ? PipeMoveElement::attached : PipeMoveElement::loose) << i;
    }
    EXPECT_EQ(piece(game, 0).pixel_position(), (Point2<int>{0, 0}));
    EXPECT_EQ(piece(game, kLoose + 1).pixel_position(), home(game, kLoose + 1));
    for (int n = 1; n <= kLoose; ++n)
        EXPECT_GE(piece(game, n).pixel_position().y, 150) << "scattered below the pipe";
}

TEST_F(PipeMovePlay, PiecesDroppedHomeInJointOrderCompleteThePipeUnderTest)
{
    // Each strip finds its left neighbour attached, starting from the valve.
    for (int n = 1; n <= kLoose; ++n)
        place(driver, game, n);
    const PipeMoveElement& last = piece(game, kLoose);
    // Side 3 is the right side and side 1 the left; the second number picks the connection on that
    // side. The link holds its neighbour weakly, hence the `lock`.
    EXPECT_EQ(last.link(3, 0).element.lock(), game.end_element()) << "the last piece welds to the drain too";
    // A fully joined pipe is not yet complete: completion is decided when the test is switched on.
    ASSERT_FALSE(game.is_complete());

    switch_test(driver);
    EXPECT_TRUE(game.is_complete());
    EXPECT_TRUE(game.leaks().empty());
    // The confirmation is tried again over a few ticks, as it need not be ready at once.
    ASSERT_TRUE(driver.tick_until([&] { return driver.confirm_completion(); }, 10));
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST_F(PipeMovePlay, AGapLeaksAtTheOpenJointUntilTheTestIsOff)
{
    place(driver, game, 1);
    place(driver, game, 2);
    switch_test(driver);
    EXPECT_FALSE(game.is_complete());
    // The drain is attached from the start and its left joint is open too, yet it gives no leak,
    // and neither do the joints of the loose strips.
    ASSERT_EQ(game.leaks().size(), 1u) << "the second piece's right joint is the only open one";
    game.set_testing(true);
    EXPECT_EQ(game.leaks().size(), 1u) << "a new test drops the old leaks";
    // A new leak starts without water, so it needs some frames before there is a spot to look at.
    driver.tick(30);
    const PipeLeak& leak = *game.leaks().front();
    ASSERT_GT(leak.spots().size(), 0u);
    // The last spot in the list is the newest. The joint lies on the last pixel column of strip 2,
    // one pixel left of strip 3's home, which is why the bound below allows one pixel.
    const Point2<float> spot = leak.spots().back().position();
    EXPECT_GE(spot.x, float(home(game, 3).x - 1)) << "water runs out to the right";

    // Presses do nothing while testing.
    PipeMoveElement& loose = piece(game, 4);
    // One press on an uncovered pixel of the middle column is enough. `catch_piece` would take
    // every refused press for a miss and go on through the whole strip.
    const Point2<int> at = loose.pixel_position();
    for (int y = 0; y < loose.image()->GetHeight() && !loose.held(); ++y) {
        if (topmost_at(game, loose, at + Point2<int>{loose.image()->GetWidth() / 2, y})) {
            driver.press(at.x + loose.image()->GetWidth() / 2, at.y + y);
            break;
        }
    }
    driver.tick();
    EXPECT_FALSE(loose.held());
    EXPECT_EQ(game.cursor(), 0) << "no hover or drag cursor under test";

    switch_test(driver);
    EXPECT_TRUE(game.leaks().empty());
    EXPECT_FALSE(game.is_complete());
}

TEST_F(PipeMovePlay, RemovingAMiddlePieceDropsWhatItHeldAndPuttingItBackSnapsThemIn)
{
    for (int n = 1; n <= 3; ++n)
        place(driver, game, n);
    PipeMoveElement& middle = piece(game, 2);
    const std::optional<Point2<int>> from = catch_piece(driver, game, middle);
    ASSERT_TRUE(from);
    // Pulls the strip 200 pixels down without letting go, far enough to break its welds.
    driver.move(from->x, from->y + 200);
    driver.tick(2);
    wait_until_settled(driver, game);
    EXPECT_EQ(middle.state(), PipeMoveElement::loose);
    // Being loose and being held are independent: the state tells about the welds, `held` about
    // the pointer.
    EXPECT_TRUE(middle.held()) << "still in the hand";
    EXPECT_EQ(piece(game, 1).state(), PipeMoveElement::attached) << "the valve still holds it";
    EXPECT_EQ(piece(game, 3).state(), PipeMoveElement::loose) << "nothing holds it any more";
    EXPECT_EQ(piece(game, 3).pixel_position(), home(game, 3)) << "dropped where it lay";
    // The joint towards the removed strip must be free again, or nothing could be welded there
    // later.
    EXPECT_TRUE(piece(game, 1).sides()[3].connections.front().free());

    // Going back to the very point of the first press brings the strip exactly home, because the
    // grip has not changed. It is given time to weld while still in the hand and is released
    // afterwards.
    driver.move(from->x, from->y);
    driver.tick(2);
    wait_until_settled(driver, game);
    driver.release(from->x, from->y);
    wait_until_settled(driver, game);
    EXPECT_EQ(middle.state(), PipeMoveElement::attached);
    EXPECT_EQ(piece(game, 3).state(), PipeMoveElement::attached) << "lying exactly in place, it snaps in again";
    EXPECT_EQ(piece(game, 3).link(1, 0).element.lock().get(), &middle);
}

TEST_F(PipeMovePlay, APieceReleasedTooFarLiesLooseWhereItWasLeft)
{
    const int radius = int(game.settings().attach_radius);
    // Ten pixels beyond the radius, so the strip must neither weld nor be drawn closer; the
    // position below is compared exactly for that reason.
    drag_home(driver, game, 1, {radius + 10, 0});
    wait_until_settled(driver, game);
    const PipeMoveElement& e = piece(game, 1);
    EXPECT_EQ(e.state(), PipeMoveElement::loose);
    EXPECT_FALSE(e.held());
    EXPECT_EQ(e.pixel_position(), (home(game, 1) + Point2<int>{radius + 10, 0}));
    EXPECT_TRUE(piece(game, 0).sides()[3].connections.front().free());

    // The second drag starts from where the strip was left. Four pixels inside the radius, on the
    // other axis, are enough for it to be pulled the rest of the way.
    drag_home(driver, game, 1, {0, radius - 4});
    wait_until_settled(driver, game);
    EXPECT_EQ(e.pixel_position(), home(game, 1)) << "within the radius it snaps home";
}

TEST_F(PipeMovePlay, LeaksEmitTheirRateWithTheRestCarriedOver)
{
    ASSERT_FLOAT_EQ(game.settings().leak_spots_per_sec, 10);
    // Built like a joint: start, end and outward direction. This one is a vertical line at x 100
    // from y 40 to 60, facing right.
    PipeLeak leak({{100, 40}, {100, 60}, {1, 0}}, game);
    // Each step is worth 0.05 × 10 = half a spot. The first leaves 0.5 waiting and the second
    // makes it a whole spot.
    leak.update(0.05f);
    EXPECT_EQ(leak.spots().size(), 0u);
    leak.update(0.05f);
    EXPECT_EQ(leak.spots().size(), 1u);
    for (int i = 2; i < 16; ++i)
        leak.update(0.05f);
    EXPECT_EQ(leak.spots().size(), 8u) << "0.8 s at 10 a second, none played out yet";
    const Point2<float> p = leak.spots().back().position();
    EXPECT_GT(p.x, 100.0f) << "flying out to the right only";
    // The newest spot was born on the line and has flown for one step at most, so it can be no
    // further than the top speed times 0.05 s. The small addition covers rounding.
    EXPECT_LE(p.x, 100.0f + game.settings().leak_spot_speed_interval.y * 0.05f + 0.001f);
    EXPECT_GE(p.y, 40.0f);
    EXPECT_LE(p.y, 60.0f);

    PipeLeak long_frame({{0, 0}, {0, 10}, {0, 1}}, game);
    // One long step is worth 3.5 spots: three are emitted together and the half stays in
    // `emission` for the next update.
    long_frame.update(0.35f);
    EXPECT_EQ(long_frame.spots().size(), 3u);
    EXPECT_FLOAT_EQ(long_frame.emission(), 0.5f);
}

TEST_F(PipeMovePlay, LoosePiecesAskForTheHandAndFixedOnesIgnorePresses)
{
    const Point2<int> valve{100, 300};
    driver.move(valve.x, valve.y);
    driver.tick();
    EXPECT_EQ(game.cursor(), 0);
    driver.press(valve.x, valve.y);
    driver.tick();
    driver.release(valve.x, valve.y);
    // Catching a piece raises its order, so an order still at 0 shows that the press was ignored.
    EXPECT_EQ(piece(game, 0).order(), 0) << "a fixed piece is never caught";

    PipeMoveElement& loose = piece(game, 1);
    const std::optional<Point2<int>> at = catch_piece(driver, game, loose);
    ASSERT_TRUE(at);
    // The cursor is 0 over nothing that can be caught, 1 over a piece that can be and 2 while one
    // is held.
    EXPECT_EQ(game.cursor(), 2) << "held";
    // The loose strips start with orders 2 to 6, so 7 puts the caught one above them all.
    EXPECT_EQ(loose.order(), kLoose + 2) << "on top of every other piece";
    EXPECT_FLOAT_EQ(loose.scale(), game.settings().up_scale) << "lifted";
    // The pointer has not moved since the press, so after the release it is still over the piece
    // and the hover cursor follows.
    driver.release(at->x, at->y);
    driver.tick();
    EXPECT_EQ(game.cursor(), 1) << "over a piece that can be caught";
    EXPECT_FLOAT_EQ(loose.scale(), 1);
}
