// The demo combination lock "combination_lock_1" played in its host: four
// rollers of digits turned to the target "2718" and checked by the host's
// test button; and the lock's rollers drawn and turned on their own.

#include "support/MiniGameDriver.h"

#include "gui/minigames/MiniGameScreen.h"
#include "minigames/combination_lock/CombinationLock.h"
#include "minigames/combination_lock/CombinationLockRoller.h"
#include "minigames/combination_lock/CombinationLockSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/TriangleFillerTable.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vantr::combination_lock::CombinationLock;
using vantr::combination_lock::CombinationLockRoller;
using vantr::combination_lock::CombinationLockSettings;

namespace {

// Tests the combination lock in its host and on its own. LockPlay clicks rollers and the host's
// test button, waiting for each turn to end before reading the digit, because a turning roller
// ignores presses and fails the check. LockOnItsOwn builds separate locks from changed copies of
// the demo's settings and steps them by hand, for cases the demo does not offer.
const std::wstring kTarget = L"2718";
const std::wstring kDigits = L"0123456789";

class LockPlay : public ::testing::Test
{
protected:
    testsupport::MiniGameDriver driver{"combination_lock", "combination_lock_1"};
    CombinationLock& game = driver.game_as<CombinationLock>();

    CombinationLockRoller& roller(int i) const { return *game.rollers().at(std::size_t(i)); }

    void press_roller(int i)
    {
        const Vorn::Rect rect = roller(i).roller_rect();
        driver.click(rect.mX + rect.mWidth / 2, rect.mY + rect.mHeight / 2);
        driver.tick();
    }

    // Turns roller i on until it shows the digit.
    void turn_to(int i, wchar_t digit)
    {
        // Ten turns bring a roller of ten digits back to its start, so the limit stops a search
        // for a digit that never appears. Each turn has to end before the next press, which would
        // otherwise be lost.
        for (int turns = 0; turns < 10 && kDigits[std::size_t(roller(i).char_index())] != digit; ++turns) {
            press_roller(i);
            ASSERT_FALSE(roller(i).is_still());
            ASSERT_TRUE(driver.tick_until([&] { return roller(i).is_still(); }, 100));
        }
        // Also catches the loop running out of turns.
        ASSERT_EQ(kDigits[std::size_t(roller(i).char_index())], digit);
    }

    void test_button() { driver.click_button(driver.host().test_button()); }
};

TEST_F(LockPlay, TheRightDigitsAndTheTestButtonOpenTheLockOnceTheDoorHasOpened)
{
    driver.settle();
    ASSERT_EQ(game.rollers().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game.roller_chars(i), kDigits);
        EXPECT_EQ(roller(i).char_index(), 0);
    }
    test_button();
    EXPECT_FALSE(game.solved()) << "0000 is not the combination";

    for (int i = 0; i < 4; ++i)
        turn_to(i, kTarget[std::size_t(i)]);
    test_button();
    ASSERT_TRUE(game.solved());
    EXPECT_FALSE(game.is_complete()) << "the door opens first";
    // Counted inside the condition, which tick_until evaluates as it ticks, to show that
    // completion does not come at once.
    int ticks = 0;
    ASSERT_TRUE(driver.tick_until(
        [&] {
            ++ticks;
            return game.is_complete();
        },
        200));
    EXPECT_GT(ticks, 10) << "the opening takes its play time";

    // Solved, the rollers no longer turn.
    press_roller(0);
    EXPECT_TRUE(roller(0).is_still());
    // Index 2 is still the first digit of the target.
    EXPECT_EQ(roller(0).char_index(), 2);
    ASSERT_TRUE(driver.tick_until([&] { return driver.top() != static_cast<void*>(&driver.host()); }, 10));
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST_F(LockPlay, ACheckWhileARollerTurnsFailsAndAPressDoesNotTurnItTwice)
{
    driver.settle();
    turn_to(0, L'2');
    turn_to(1, L'7');
    turn_to(2, L'1');
    // The row now reads 2717, one turn short of the target; the next press starts the last roller
    // from 7 towards 8.
    turn_to(3, L'7');
    press_roller(3);
    ASSERT_FALSE(roller(3).is_still());
    // Pressed again in mid-turn: were this press kept, the roller would end at 9 and the second
    // check would fail.
    press_roller(3);
    test_button();
    EXPECT_FALSE(game.solved()) << "roller 3 is still turning";
    ASSERT_TRUE(driver.tick_until([&] { return roller(3).is_still(); }, 100));
    EXPECT_EQ(roller(3).char_index(), 8) << "one turn, one digit";
    test_button();
    EXPECT_TRUE(game.solved());
}

TEST_F(LockPlay, AfterTheLastDigitTheFirstComesAgain)
{
    driver.settle();
    // From 9 one more turn has to wrap the index to 0.
    turn_to(0, L'9');
    press_roller(0);
    ASSERT_TRUE(driver.tick_until([&] { return roller(0).is_still(); }, 100));
    EXPECT_EQ(roller(0).char_index(), 0);
    // The angle must wrap too, not just the index, or it would be a full turn away from the start
    // angle.
    EXPECT_FLOAT_EQ(roller(0).angle(), roller(0).start_angle(0));
}

// A lock of the demo's settings changed by the test, stepped by hand.
class LockOnItsOwn : public LockPlay
{
protected:
    // Gives a changed copy for a new lock's init; the driver's own game keeps its settings.
    std::shared_ptr<CombinationLockSettings> changed(const std::function<void(CombinationLockSettings&)>& change)
    {
        auto copy = std::make_shared<CombinationLockSettings>(game.settings());
        change(*copy);
        return copy;
    }

    // Turns the roller directly and steps the whole lock until it rests, for at most 100 steps of
    // 0.05, or 5 seconds.
    static void turn(CombinationLock& lock, int i)
    {
        CombinationLockRoller& r = *lock.rollers().at(std::size_t(i));
        r.turn();
        for (int step = 0; step < 100 && !r.is_still(); ++step)
            lock.on_update(0.05f);
    }
};

TEST_F(LockOnItsOwn, CharactersOnALargeDrumAreCutAtTheRollersEdges)
{
    driver.settle();
    CombinationLock lock;
    // The drum is higher than the roller and a step long: mid-turn the
    // incoming digit lies above the roller's top edge.
    lock.init(changed([](CombinationLockSettings& s) {
        s.radius = 100;
        s.symbol_ly_for_init_pos = 120;
        s.symbol_drawing_num_rows = 500;
    }));
    CombinationLockRoller& r = *lock.rollers().front();
    // The game fills the software rasteriser's table at start-up.
    Vorn::FillTriangleTable();
    // A single short step leaves the roller between two digits, which the ASSERT confirms; at rest
    // the incoming digit would not reach past the edge.
    r.turn();
    lock.on_update(0.05f);
    ASSERT_FALSE(r.is_still());
    Vorn::MemoryImage frame;
    frame.Create(1024, 768);
    // Cleared to zero, so any other value found below was drawn by the roller.
    frame.Clear();
    {
        Vorn::Graphics graphics(&frame);
        r.draw(graphics);
    }
    const Vorn::Rect rect = r.roller_rect();
    const uint32_t* bits = frame.GetBits();
    // Counts drawn pixels beyond the roller's rectangle, whose right and bottom edges are
    // themselves outside.
    int outside = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (bits[x + y * 1024] != 0 &&
                (x < rect.mX || y < rect.mY || x >= rect.mX + rect.mWidth || y >= rect.mY + rect.mHeight))
                ++outside;
    EXPECT_EQ(outside, 0);
}

TEST_F(LockOnItsOwn, ATargetShorterThanTheRowFailsAtTheFirstRollerPastItsEnd)
{
    driver.settle();
    // A key without text reads as the key itself: the target is "ab", and
    // every roller's characters begin with 'a' ("ab/rollers/roller<i>").
    for (const auto& [rollers, solved] : {std::pair{2u, true}, std::pair{4u, false}}) {
        CombinationLock lock;
        // The count is captured under a name of its own because a structured binding cannot be
        // captured directly before C++20.
        lock.init(changed([rollers = rollers](CombinationLockSettings& s) {
            s.lang_xml_path = "ab";
            // The number of positions sets the number of rollers.
            s.roller_positions.resize(rollers);
        }));
        // Roller 0 already shows 'a', and one turn takes roller 1 from 'a' to 'b'. Two rollers
        // thus spell "ab" and pass, while with four the third has no target character to match.
        turn(lock, 1);
        lock.check();
        EXPECT_EQ(lock.solved(), solved) << rollers << " rollers";
    }
}

TEST_F(LockOnItsOwn, WithoutAnOpeningPictureTheLockIsCompleteRightAfterTheCheck)
{
    driver.settle();
    CombinationLock lock;
    // With no picture there is no opening to wait for, and with no rollers there is nothing to
    // compare.
    lock.init(changed([](CombinationLockSettings& s) {
        s.complete_animation.image_path.clear();
        s.roller_positions.clear();
    }));
    // Having no rollers is not enough by itself: the check still has to be made.
    EXPECT_FALSE(lock.is_complete());
    lock.check();
    EXPECT_TRUE(lock.is_complete()) << "no rollers: the check passes at once";
}

} // namespace
