// The mini-game tutor in the host, over a game that does nothing: each
// kind of game teaches its own lesson and holds the game while it is read,
// other games' events only put it off, and the events of the pipe test and
// the pick lock are taught the moment they happen.

#include "IdleMiniGame.h"
#include "support/MiniGameDriver.h"

#include "core/CampaignPlayer.h"
#include "core/SingleSession.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/minigames/MiniGameTypeTable.h"
#include "gui/level/TutorTooltip.h"
#include "gui/menus/EmptyScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "lumora/gui/MiniGameBase.h"
#include "lumora/gui/Skin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::MiniGameDriver;
using namespace vantr::game::gui;

namespace {

// Plays the tutor through the mini-game host over an idle game, so that lessons come only from the
// kind of game and from the action ids a test sends. A lesson is an EmptyScreen on top of the host
// with a TutorTooltip as its first control; the helpers read its text and close it from there.
// Play time serves as the clock for the waits between lessons. As in the host's tests, the double
// is installed before the driver is built and cleared after it is dropped.
class MiniGameTutor : public testing::Test
{
protected:
    std::unique_ptr<MiniGameDriver> driver;

    void open(const std::string& type)
    {
        set_minigame_double(type, [](const MiniGameContext&) { return std::make_unique<hosttest::IdleMiniGame>(); });
        driver = std::make_unique<MiniGameDriver>(type, "host_demo", MiniGameDriver::Config{}, false);
    }
    void TearDown() override
    {
        driver.reset();
        set_minigame_double("", {});
    }

    // Null whenever the top screen is something else, which the tests read as no lesson being
    // shown.
    EmptyScreen* lesson() const { return dynamic_cast<EmptyScreen*>(driver->top()); }
    std::wstring lesson_text() const
    {
        return lesson() ? dynamic_cast<const TutorTooltip&>(*lesson()->controls().front()).text() : L"";
    }
    static std::wstring text(const std::string& key) { return vantr::lumora::skin()->text(key); }
    // Needs a lesson on top, since it goes through lesson() without a check. The ticks let the
    // host take the screen down and resume before the caller looks.
    void close_lesson()
    {
        dynamic_cast<TutorTooltip&>(*lesson()->controls().front()).close();
        driver->tick(2);
    }
    void send(int id)
    {
        vantr::game::logic::GameAction action(id);
        driver->session().packets_sender().send(action);
    }
    vantr::game::core::CampaignPlayer& player() const { return *driver->session().player(); }
    float play_time() const { return driver->game().play_time(); }
};

TEST_F(MiniGameTutor, FallingLinesTeachTheirOwnLessonWhichOtherGamesEventsPutOff)
{
    open("froblin");
    driver->tick(2);
    ASSERT_NE(lesson(), nullptr) << "the first lesson comes at once";
    EXPECT_EQ(lesson_text(), text("menu/tutor/froblin"));
    EXPECT_TRUE(driver->game().is_paused());
    // The lessons of the other games must not have been counted as shown in passing.
    for (int other : {6, 8, 9})
        EXPECT_EQ(player().lesson_shown_count(std::size_t(other)), 0) << other;

    close_lesson();
    EXPECT_FALSE(driver->game().is_paused());
    const float closed = play_time();
    // A gears event moves the reminder past the ten seconds between lessons.
    ASSERT_TRUE(driver->tick_until([&] { return play_time() >= closed + 9.0f; }));
    send(19);
    ASSERT_TRUE(driver->tick_until([&] { return lesson() != nullptr; }));
    // The event was sent about 9 seconds after the close and the lesson came at about 12, so the
    // event put it off to some 3 seconds after itself, past the usual 10.
    EXPECT_NEAR(play_time() - closed, 12.0f, 0.1f);

    send(22);
    driver->tick(2);
    EXPECT_EQ(lesson(), nullptr) << "the game's own event closes it";
    EXPECT_TRUE(player().lesson_learned(7));
}

TEST_F(MiniGameTutor, ThePipeTestAndThePickLocksEventsAreTaughtWhenTheyHappen)
{
    open("pipe_move");
    driver->tick(3);
    EXPECT_EQ(lesson(), nullptr) << "no lesson for the moving pipes themselves";
    send(45);
    driver->tick(2);
    EXPECT_EQ(lesson_text(), text("menu/tutor/TutorLesson_PipeTest"));
    close_lesson();
    EXPECT_TRUE(player().lesson_learned(24));

    // Sent right after the previous lesson was closed, well inside the ten seconds that a repeated
    // lesson would have to wait.
    send(48);
    driver->tick(2);
    EXPECT_EQ(lesson_text(), text("menu/Tutor/TutorLesson_PickLock_warning_angle"))
        << "an event's lesson does not wait after another";
    close_lesson();
    EXPECT_TRUE(player().lesson_learned(27));
}

} // namespace
