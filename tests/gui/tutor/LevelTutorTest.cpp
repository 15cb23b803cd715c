// The level's tutor on the demo data's hall, with a stand-in panel whose
// parts stand where the lessons point: lessons fire in their order and at
// their times, darken the screen around what they explain, hold the level
// while they are read, and are remembered with the player's profile.

#include "level/LevelScreenFixture.h"

#include "core/CampaignPlayer.h"
#include "core/LevelLocation.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/ScreenSystem.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "gui/screens/EmptyScreen.h"
#include "gui/tutor/TutorLesson.h"
#include "logic/ErrorMeter.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/TasksListPairs.h"
#include "vantr/lumora/gui/Skin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vantr::game;
using leveltest::Log;
using vantr::math::Box2;

namespace {

// The panel's parts where the lessons look for them.
class LessonPanel : public leveltest::TestInterface
{
public:
    using TestInterface::TestInterface;

    // Boxes are left, top, right, bottom. The centre of this one, (930, 720), is where the tip
    // lesson's tail is expected.
    Box2<int> tip_button_rect() const override { return {900, 690, 960, 750}; }
    Box2<int> time_rect() const override { return {860, 684, 1000, 716}; }
    Box2<int> score_rect() const override { return {860, 726, 1000, 758}; }
    Box2<int> tasks_box_rect() const override { return {270, 676, 750, 760}; }
    int task_elements_count() const override { return task_elements; }
    int task_element_alpha(int) const override { return 255; }

    // Starts at 0, a list with nothing in it; the pairs test sets it to 1 to bring the list's
    // lesson.
    int task_elements = 0;
};

// Hands the level a LessonPanel in place of the usual test panel and keeps a pointer to it for the
// tests.
class LessonParts : public leveltest::TestParts
{
public:
    std::unique_ptr<gui::Interface> make_interface(gui::GameDesktop&, core::SingleSession&) override
    {
        auto made = std::make_unique<LessonPanel>(log);
        // Both pointers only observe: the caller owns the panel, so they hold until the interface
        // is destroyed and are set anew for each level.
        lesson_panel = made.get();
        panel = made.get();
        return made;
    }

    LessonPanel* lesson_panel = nullptr;
};

class LevelTutorTest : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        parts.reset();
        auto lesson_parts = std::make_unique<LessonParts>();
        // `parts` holds the object as its base type, so the derived pointer is kept before
        // ownership moves. The swap must come before start(), which builds the level from these
        // parts.
        lesson = lesson_parts.get();
        parts = std::move(lesson_parts);
        // The tests here need a player who still has lessons to come; the last test turns this
        // back on before it starts a level.
        lessons_learned = false;
    }

    void start()
    {
        start_hall();
        tick();  // the loading screen's pop is done
    }
    core::CampaignPlayer& player() { return *session().player(); }
    gui::EmptyScreen* lesson_screen() const { return top<gui::EmptyScreen>(); }
    // The texts of the lesson on top; none without one.
    std::vector<std::wstring> shown_texts() const
    {
        std::vector<std::wstring> texts;
        if (const gui::EmptyScreen* screen = lesson_screen())
            for (const auto& control : screen->controls())
                texts.push_back(dynamic_cast<const gui::TutorTooltip&>(*control).text());
        return texts;
    }
    static std::wstring text(const char* key) { return vantr::lumora::skin()->text(key); }
    // Presses the OK button of every tooltip on the lesson screen.
    void press_ok()
    {
        // A copy of the list, because pressing OK may close the lesson while the loop still runs;
        // the shared pointers keep the controls alive. A lesson must be on top when this is
        // called.
        const std::vector<std::shared_ptr<vantr::lumora::Control>> controls = lesson_screen()->controls();
        for (const auto& control : controls) {
            const auto& ok = dynamic_cast<const gui::TutorTooltip&>(*control).ok_button();
            const auto at = ok.absolute_position();
            click_at(at.x + ok.dimensions().width / 2, at.y + ok.dimensions().height / 2);
            tick();
        }
        tick(2);
    }
    // Runs until a lesson screen is on top, at most `seconds` of play.
    void run_until_lesson(float seconds)
    {
        // Looks for the lesson after each tenth of a second, so the play time at which it is found
        // can be late by about one step. The tests allow 0.1 for that.
        for (float t = 0; t < seconds && !lesson_screen(); t += 0.1f)
            run_for(0.1f);
    }
    float play_time() { return desktop().game().play_time(); }
    void send(int id)
    {
        logic::GameAction action(id);
        session().packets_sender().send(action);
    }

    LessonParts* lesson = nullptr;
};

TEST_F(LevelTutorTest, TheTipLessonComesAfterTenSecondsOfPlayAndHoldsTheLevelUntilOk)
{
    start();
    // One second short of the time, to show that the lesson does not come early.
    run_for(9.0f);
    EXPECT_EQ(lesson_screen(), nullptr);
    run_until_lesson(2.0f);
    ASSERT_NE(lesson_screen(), nullptr);
    EXPECT_NEAR(play_time(), 10.0f, 0.1f);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/tip")});
    const auto& tooltip = dynamic_cast<const gui::TutorTooltip&>(*lesson_screen()->controls().front());
    // The tail stands 20 in from the tooltip's right edge, which therefore lies at 950, and the
    // tooltip's bottom is at 720.
    EXPECT_EQ(tooltip.position().x + tooltip.dimensions().width - 20, 930) << "its tail on the tip button's centre";
    EXPECT_EQ(tooltip.position().y + tooltip.dimensions().height, 720);
    EXPECT_EQ(player().lesson_shown_count(11), 1);

    // Play time is the measure: it must stand still for a second of running with the lesson open
    // and move again after OK.
    const float held = play_time();
    run_for(1.0f);
    EXPECT_EQ(play_time(), held) << "the level waits while the lesson is read";
    press_ok();
    EXPECT_EQ(lesson_screen(), nullptr);
    run_for(1.0f);
    EXPECT_GT(play_time(), held) << "OK gives the level back";
    EXPECT_FALSE(player().lesson_learned(11)) << "the tip only reminds";
}

TEST_F(LevelTutorTest, BadClicksBringTheirLessonBeforeTheBlotFoul)
{
    start();
    const logic::ErrorMeter& meter = desktop().game().error_meter();
    // A tick after each click lets the lesson appear as soon as the error reaches its mark, and
    // the loop stops there, short of the foul at 5.
    for (int i = 0; i < 3 && !lesson_screen(); ++i) {
        click_at(1, 1);
        tick();
    }
    ASSERT_NE(lesson_screen(), nullptr) << "shown at an error of 3 of 5";
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/bad_clicks")});
    EXPECT_GE(meter.error(), 3.0f);
    EXPECT_LT(meter.error(), 5.0f);
    EXPECT_FALSE(desktop().blot().shown());
    EXPECT_TRUE(player().lesson_learned(0)) << "learned as it is shown";

    press_ok();
    for (int i = 0; i < 3 && !desktop().blot().shown(); ++i) {
        click_at(1, 1);
        tick();
    }
    EXPECT_TRUE(desktop().blot().shown()) << "the clicks count again and the foul comes";
}

TEST_F(LevelTutorTest, WhileTheLessonIsToComeTheClickThatWouldFoulDoesNotCount)
{
    start();
    click_at(1, 1);
    click_at(1, 1);  // both within one tick: the lesson has not come yet
    // Two clicks already bring the error to the lesson's mark, but with no tick in between the
    // lesson has not been shown. The third click must then leave the error exactly as it was.
    const float error = desktop().game().error_meter().error();
    ASSERT_GE(error, 3.0f);
    click_at(1, 1);
    EXPECT_EQ(desktop().game().error_meter().error(), error);
}

TEST_F(LevelTutorTest, ALearnedLessonIsKeptWithTheProfileAndNotShownInASecondRun)
{
    start();
    click_at(1, 1);
    click_at(1, 1);
    tick(2);
    ASSERT_NE(lesson_screen(), nullptr);
    press_ok();
    // Takes the first level down completely: the screens leave the stack, the controller lets go
    // of them and the fixture drops its own pointer. Only then can start() build a second one.
    app.system->pop_all_screens();
    tick();
    controller->clear_live_screens();
    screen.reset();

    app.profile_list.save();
    // Read from the saved file into a separate list, so the checks see what was stored and not the
    // profile still in memory.
    core::Profiles reread;
    reread.load(app.folder.file("profiles.dat").c_str());
    const auto ann = reread.find("Ann");
    ASSERT_TRUE(ann);
    const auto kept = ann->property<core::CampaignPlayer>();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->lesson_learned(0));
    EXPECT_EQ(kept->lesson_shown_count(0), 1);
    EXPECT_FALSE(kept->lesson_learned(11));

    start();
    click_at(1, 1);
    click_at(1, 1);
    // The same three clicks within one tick that stop short of the foul while a lesson is to come.
    // With the lesson learned, the third one counts.
    click_at(1, 1);
    tick(2);
    EXPECT_EQ(lesson_screen(), nullptr);
    EXPECT_TRUE(desktop().blot().shown()) << "no lesson holds the foul back";
}

TEST_F(LevelTutorTest, TheTipIsTaughtAtMostThreeTimesToAPlayer)
{
    // With 2 showings behind it the tip comes a third time and is still not learned. With 3 it
    // stays away and is marked as learned. The count ends at 3 in both.
    for (int already : {2, 3}) {
        SCOPED_TRACE(already);
        // Brings the counter up to the case's number. The second pass adds nothing, since the
        // first ended at 3.
        while (player().lesson_shown_count(11) < already)
            player().count_lesson_shown(11);
        start();
        run_until_lesson(11.0f);
        EXPECT_EQ(lesson_screen() != nullptr, already < 3);
        if (lesson_screen())
            press_ok();
        EXPECT_EQ(player().lesson_shown_count(11), 3);
        EXPECT_EQ(player().lesson_learned(11), already == 3) << "learned the next time it is asked";
        app.system->pop_all_screens();
        tick();
        controller->clear_live_screens();
        screen.reset();
    }
}

TEST_F(LevelTutorTest, APairsLevelTeachesThePairsListOnlyAndItsFirstTakeLearnsIt)
{
    // The attic is searched by pairs.
    screen = std::make_shared<gui::GameScreen>(app.system.get(),
                                               core::LevelLocation(vantr::InternedString("1;0"), "attic"));
    controller->push_screen(screen);
    tick();
    wait_for_level();
    // Possible only after the level has loaded, because the panel is made along with it.
    lesson->lesson_panel->task_elements = 1;
    tick(2);
    ASSERT_NE(lesson_screen(), nullptr);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/search_pairs")});
    // The other list lessons must not have been counted as shown, not merely be absent from the
    // screen.
    for (int id : {1, 3, 4})
        EXPECT_EQ(player().lesson_shown_count(std::size_t(id)), 0) << id;
    // Stands for the player's take: the lesson closes without OK and is learned by it.
    send(9);
    tick(2);
    EXPECT_EQ(lesson_screen(), nullptr) << "the take closes it";
    EXPECT_TRUE(player().lesson_learned(2));
}

TEST_F(LevelTutorTest, OfTwoReadyLessonsTheFirstComesAndTheOtherTenSecondsAfterItCloses)
{
    // The clock is taught with the score, both at a minute of play.
    menutest::DemoDataApp::configure("tutor_lesson_time/@time_to_teach", "60");
    start();
    run_until_lesson(11.0f);
    ASSERT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/tip")});
    press_ok();
    // The tip came at about 10 seconds, so 55 more reach past the minute at which both lessons
    // become ready.
    run_until_lesson(55.0f);
    ASSERT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/time")}) << "first in the tutor's order";
    EXPECT_NEAR(play_time(), 60.0f, 0.1f);
    press_ok();
    const float closed = play_time();
    // Both were ready at 60 seconds, so the wait measured here runs from the closing of the first
    // lesson and not from the set time.
    run_until_lesson(12.0f);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/score")});
    EXPECT_NEAR(play_time() - closed, 10.0f, 0.1f);
    // The setting outlives this test's level, so it is put back for the tests that follow.
    menutest::DemoDataApp::configure("tutor_lesson_time/@time_to_teach", "30");
}

TEST_F(LevelTutorTest, AGhostInViewIsTaughtAtOnceAndAPlayerWhoLearnedEverythingSeesNothing)
{
    start();
    send(13);
    tick(2);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/ghost")});
    press_ok();
    app.system->pop_all_screens();
    tick();
    controller->clear_live_screens();
    screen.reset();

    // Must be set before start(), so that the new level begins with a player who has nothing left
    // to learn.
    lessons_learned = true;
    start();
    send(13);
    // Twelve seconds also pass the tip's ten, so the silence covers the timed lesson as well as
    // the ghost's.
    run_for(12.0f);
    EXPECT_EQ(lesson_screen(), nullptr);
}

} // namespace
