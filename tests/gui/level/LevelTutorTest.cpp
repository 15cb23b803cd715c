// The level's tutor on the demo data's hall, with a stand-in panel whose
// parts stand where the lessons point: lessons fire in their order and at
// their times, darken the screen around what they explain, hold the level
// while they are read, and are remembered with the player's profile.

#include "level/LevelScreenFixture.h"

#include "core/AutosaveFolders.h"
#include "core/CampaignPlayer.h"
#include "core/LevelLocation.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Rect.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "gui/menus/EmptyScreen.h"
#include "gui/level/TutorLesson.h"
#include "logic/CompoundObj.h"
#include "logic/CompoundObjData.h"
#include "logic/DynamicObj.h"
#include "logic/ErrorMeter.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/Inventory.h"
#include "logic/LightingObjNames.h"
#include "logic/ObjsDataManager.h"
#include "logic/PlacePosition.h"
#include "logic/Shape.h"
#include "logic/TasksListPairs.h"
#include "lumora/gui/Skin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vantr::game;
using leveltest::Log;
using vantr::math::Box2;
using vantr::math::Point2;

namespace {

// The panel's parts where the lessons look for them.
class LessonPanel : public leveltest::TestInterface
{
public:
    using TestInterface::TestInterface;

    // The centre of this rect is (930, 720), from (900 + 960) / 2 and (690 + 750) / 2. The first
    // tip test checks the tooltip's tail against those two numbers, so a change here must be
    // carried over there.
    Box2<int> tip_button_rect() const override { return {900, 690, 960, 750}; }
    Box2<int> time_rect() const override { return {860, 684, 1000, 716}; }
    Box2<int> score_rect() const override { return {860, 726, 1000, 758}; }
    Box2<int> tasks_box_rect() const override { return {270, 676, 750, 760}; }
    int task_elements_count() const override { return task_elements; }
    int task_element_alpha(int) const override { return 255; }

    // Zero until a test raises it, so by default the task list has no element for a lesson to
    // explain.
    int task_elements = 0;
};

// A renderer that draws a picture: its object counts as shown.
class PictureRenderer : public leveltest::TestRenderer
{
public:
    using TestRenderer::TestRenderer;

    // Null until `picture` is set; LessonParts::obj_renderer sets it before it hands the renderer
    // out.
    std::shared_ptr<Vorn::Image> current_image() const override { return picture; }
    Point2<float> current_position() const override
    {
        // The picture's place is the top-left of the shape's bounds, which is why the door test
        // can compare the undarkened region with those bounds.
        const Box2<float> bounds = test_shape->bounds();
        return {bounds.left, bounds.top};
    }

    std::shared_ptr<Vorn::MemoryImage> picture;
};

class LessonParts : public leveltest::TestParts
{
public:
    // With `pictures` the objects' renderers draw pictures, so that the
    // lessons about objects can point at them.
    std::shared_ptr<gui::BasicGameRenderer> obj_renderer(gui::GameDesktop& desktop,
                                                         const std::shared_ptr<logic::MaterialObj>& obj) override
    {
        // The base call does the usual work, and the cast gives access to the name, plane, level,
        // object and shape that the picture renderer below takes over.
        const auto made = std::dynamic_pointer_cast<leveltest::TestRenderer>(TestParts::obj_renderer(desktop, obj));
        if (!pictures)
            return made;
        auto renderer = std::make_shared<PictureRenderer>(log, made->name, made->plane, made->level);
        // The constructor takes neither the object nor the shape, so both are carried over by
        // hand. current_position() dereferences the shape and would fail without it.
        renderer->object = made->object;
        renderer->test_shape = made->test_shape;
        renderer->picture = std::make_shared<Vorn::MemoryImage>();
        renderer->picture->Create(40, 40);
        renderer->picture->FillRect(Vorn::Rect(0, 0, 40, 40), Vorn::Color(255, 255, 255), Vorn::DRAWMODE_NORMAL);
        return renderer;
    }

    std::unique_ptr<gui::Interface> make_interface(gui::GameDesktop&, core::SingleSession&) override
    {
        auto made = std::make_unique<LessonPanel>(log);
        // Both raw pointers watch a panel owned by the returned pointer, so they hold only as long
        // as the level keeps its interface. They are set anew for each level that is started.
        lesson_panel = made.get();
        panel = made.get();
        return made;
    }

    LessonPanel* lesson_panel = nullptr;
    // Read each time a renderer is made, so a test sets it before it starts the level; objects
    // that already have a renderer keep the one they got.
    bool pictures = false;
};

// The game's own panel, drawn as the level draws it.
class GamePanelParts : public leveltest::TestParts
{
public:
    std::unique_ptr<gui::Interface> make_interface(gui::GameDesktop& desktop, core::SingleSession& session) override
    {
        // The qualified call goes straight to LevelScreenParts and passes over whatever TestParts
        // would do here.
        return LevelScreenParts::make_interface(desktop, session);
    }
};

class LevelTutorTest : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        parts.reset();
        auto lesson_parts = std::make_unique<LessonParts>();
        lesson = lesson_parts.get();
        parts = std::move(lesson_parts);
        // Lets the lessons come in this suite. The last test turns it on before its second start
        // to see a player who is taught nothing.
        lessons_learned = false;
    }

    void start()
    {
        start_hall();
        tick();  // the loading screen's pop is done
    }
    // Can be called before start(), as the tests that mark lessons learned or count them in
    // advance do. The player outlives a single run of the level, so what was learned carries over
    // to the next start().
    core::CampaignPlayer& player() { return *session().player(); }
    // The hall left half-way is saved where the process keeps its players'
    // files (once another test gave it that folder): the next run starts it
    // afresh instead of continuing it.
    void forget_the_saved_hall()
    {
        core::AutosaveFolders(session().user_data_folder()).remove_player_folder(&player());
    }
    // Null when another kind of screen is on top, so the tests also use it as the sign that a
    // lesson is being shown.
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
    // Expected texts are looked up by key in the skin, so the tests check which lesson is shown
    // and not its wording.
    static std::wstring text(const char* key) { return vantr::lumora::skin()->text(key); }
    // Presses the OK button of every tooltip on the lesson screen.
    void press_ok()
    {
        // Needs a lesson on top. The list is copied because a click may close the screen while the
        // loop is still running; the shared pointers keep each tooltip alive until its turn is
        // over.
        const std::vector<std::shared_ptr<vantr::lumora::Control>> controls = lesson_screen()->controls();
        for (const auto& control : controls) {
            const auto& ok = dynamic_cast<const gui::TutorTooltip&>(*control).ok_button();
            const auto at = ok.absolute_position();
            // Aims at the middle of the button in screen coordinates: a button of 40 by 20 at
            // (100, 200) is clicked at (120, 210).
            click_at(at.x + ok.dimensions().width / 2, at.y + ok.dimensions().height / 2);
            tick();
        }
        tick(2);
    }
    // Runs until a lesson screen is on top, at most `seconds` of play.
    void run_until_lesson(float seconds)
    {
        // The screen is looked at before each step of a tenth of a second, so play stops at most
        // one step after the lesson comes. The 0.1 tolerances on play_time() in the tests rest on
        // this step. With a lesson already on top nothing runs.
        for (float t = 0; t < seconds && !lesson_screen(); t += 0.1f)
            run_for(0.1f);
    }
    float play_time() { return desktop().game().play_time(); }
    void send(int id)
    {
        // The action carries an id and no data. Callers tick afterwards before they look at its
        // effect.
        logic::GameAction action(id);
        session().packets_sender().send(action);
    }

    // Points into the object that `parts` owns, so it is good only until `parts` is replaced.
    LessonParts* lesson = nullptr;
};

TEST_F(LevelTutorTest, TheTipLessonComesAfterTenSecondsOfPlayAndHoldsTheLevelUntilOk)
{
    start();
    run_for(9.0f);
    EXPECT_EQ(lesson_screen(), nullptr);
    run_until_lesson(2.0f);
    ASSERT_NE(lesson_screen(), nullptr);
    EXPECT_NEAR(play_time(), 10.0f, 0.1f);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/tip")});
    const auto& tooltip = dynamic_cast<const gui::TutorTooltip&>(*lesson_screen()->controls().front());
    // Unmirrored, the tail is 20 pixels in from the tooltip's right edge and at its bottom, so
    // left + width - 20 must give 930.
    EXPECT_EQ(tooltip.position().x + tooltip.dimensions().width - 20, 930) << "its tail on the tip button's centre";
    EXPECT_EQ(tooltip.position().y + tooltip.dimensions().height, 720);
    // The showing is counted when the lesson appears, before OK is pressed.
    EXPECT_EQ(player().lesson_shown_count(11), 1);

    const float held = play_time();
    run_for(1.0f);
    EXPECT_EQ(play_time(), held) << "the level waits while the lesson is read";
    press_ok();
    EXPECT_EQ(lesson_screen(), nullptr);
    run_for(1.0f);
    EXPECT_GT(play_time(), held) << "OK gives the level back";
    EXPECT_FALSE(player().lesson_learned(11)) << "the tip only reminds";
}

TEST_F(LevelTutorTest, TheTipLessonLeavesTheGamePanelsTipButtonUndarkened)
{
    parts.reset();  // the parts in place go first, then the panel's take their place
    // From here on `lesson` points at parts that are gone, so this test must not use it.
    parts = std::make_unique<GamePanelParts>();
    start();
    run_until_lesson(11.0f);
    ASSERT_NE(lesson_screen(), nullptr);
    const Box2<int> button = desktop().interface()->tip_button_rect();
    const Point2<int> centre((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    const auto& tooltip = dynamic_cast<const gui::TutorTooltip&>(*lesson_screen()->controls().front());
    EXPECT_EQ(tooltip.region_without_dark().x, button.left);
    EXPECT_EQ(tooltip.region_without_dark().y, button.top);
    EXPECT_TRUE(tooltip.is_mirrored_horizontally()) << "the button is near the left edge";
    EXPECT_EQ(tooltip.position() + Point2<int>(20, tooltip.dimensions().height), centre)
        << "the tail on the button's centre";
    auto& veil = const_cast<Vorn::MemoryImage&>(lesson_screen()->veil());
    // Pixels are 32-bit values stored row by row with the alpha in the top byte: 0x80000000
    // shifted right by 24 gives 128, the half dark expected away from the button.
    const auto alpha = [&veil](int x, int y) { return int(veil.GetBits()[y * veil.GetWidth() + x] >> 24); };
    EXPECT_LT(alpha(centre.x, centre.y), 128) << "cut where the button is opaque";
    EXPECT_EQ(alpha(512, 300), 128) << "half dark over the scene";
}

TEST_F(LevelTutorTest, BadClicksBringTheirLessonBeforeTheBlotFoul)
{
    start();
    const logic::ErrorMeter& meter = desktop().game().error_meter();
    // The tick after each click lets the tutor react before the next one, so the loop ends at the
    // click that brings the lesson and the error stays under the 5 of the foul.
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
    const float error = desktop().game().error_meter().error();
    // Guards the meaning of the test: two clicks must already have reached the lesson's threshold
    // of 3, otherwise the third could be ignored for some other reason.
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
    // Ends the first run step by step: the screens are popped, a tick carries that out, and the
    // controller's and the test's own references are dropped. The saved hall is removed last, when
    // nothing of the level is left to write it again.
    app.system->pop_all_screens();
    tick();
    controller->clear_live_screens();
    screen.reset();
    forget_the_saved_hall();

    app.profile_list.save();
    // A fresh list reads the file just written, so the checks below see what was stored and not
    // the player still in memory.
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
    // Three clicks without a tick between them, the same run in which the third did not count
    // while the lesson was still to come. With lesson 0 learned it counts and the foul follows.
    click_at(1, 1);
    click_at(1, 1);
    click_at(1, 1);
    tick(2);
    EXPECT_EQ(lesson_screen(), nullptr);
    EXPECT_TRUE(desktop().blot().shown()) << "no lesson holds the foul back";
}

TEST_F(LevelTutorTest, TheTipIsTaughtAtMostThreeTimesToAPlayer)
{
    for (int already : {2, 3}) {
        SCOPED_TRACE(already);
        // In the first round this raises the count to 2, so the tip is shown once more and makes
        // it 3. In the second the count is already 3, the loop does nothing and no tip comes.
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
        forget_the_saved_hall();
    }
}

TEST_F(LevelTutorTest, APairsLevelTeachesThePairsListOnlyAndItsFirstTakeLearnsIt)
{
    // The attic is searched by pairs.
    screen = std::make_shared<gui::GameScreen>(app.system.get(),
                                               core::LevelLocation(vantr::InternedString("1;0"), "attic"));
    // The screen is pushed by hand because start() opens the hall.
    controller->push_screen(screen);
    tick();
    wait_for_level();
    // Set after the level is ready, since `lesson_panel` is null until the level has asked for its
    // interface.
    lesson->lesson_panel->task_elements = 1;
    tick(2);
    ASSERT_NE(lesson_screen(), nullptr);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/search_pairs")});
    for (int id : {1, 3, 4})
        EXPECT_EQ(player().lesson_shown_count(std::size_t(id)), 0) << id;
    // Stands for taking an object. The lesson closes and is learned by this action alone, without
    // its OK being pressed.
    send(9);
    tick(2);
    EXPECT_EQ(lesson_screen(), nullptr) << "the take closes it";
    EXPECT_TRUE(player().lesson_learned(2));
}

TEST_F(LevelTutorTest, TheCandlestickAsksForItsPartOnlyWhileThePlayerCarriesIt)
{
    // Must come before start(), so that the holder's renderer has a picture for the tooltip to
    // leave lit.
    lesson->pictures = true;
    // The hall's own lamp part and lighter would be taught first.
    player().set_lesson_learned(15);
    player().set_lesson_learned(16);
    start();
    logic::Game& game = desktop().game();
    const logic::LightingObjNames& names = logic::lighting_obj_names(*game.objs_data_manager());
    ASSERT_TRUE(names.complete()) << "the demo catalogue has its lamp";
    auto holder = std::make_shared<logic::CompoundObj>();
    holder->set_name(names.compound_name);
    holder->init(dynamic_cast<const logic::CompoundObjData&>(*game.objs_data_manager()->obj_data(names.compound_name)));
    holder->set_position(logic::PlacePosition(0, 0, {500.0f, 300.0f}, 1, true));
    game.add_obj(holder);
    // Removes one piece at a time until there is none, so the check below holds however many the
    // hall gave the player.
    while (game.inventory().remove(names.part_name)) {
    }
    send(5);  // the lessons look for their objects again
    tick(3);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{}) << "the player carries no " << names.part_name;

    // Now the part is carried, and the lesson follows without the objects being looked for again.
    game.inventory().add(names.part_name);
    tick(2);
    ASSERT_NE(lesson_screen(), nullptr);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/candlestick")});
    const auto& tooltip = dynamic_cast<const gui::TutorTooltip&>(*lesson_screen()->controls().front());
    EXPECT_NE(tooltip.region_without_dark().image, nullptr) << "the candlestick's picture stays lit";
}

TEST_F(LevelTutorTest, TheDoorIsPointedAtAfterItsTimeAndItsFirstChangeLearnsIt)
{
    lesson->pictures = true;
    // With the lamp lessons out of the way, the tip and the door are the ones this test waits for.
    for (std::size_t lamp : {14, 15, 16})
        player().set_lesson_learned(lamp);
    start();
    // The door waits for the task list; once it is free to open, it is taught.
    const auto door = desktop().game().dyn_obj("door").lock();
    ASSERT_TRUE(door);
    door->set_enable(true);
    run_until_lesson(11.0f);
    ASSERT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/tip")}) << "the door's time is 15 s";
    press_ok();
    run_until_lesson(11.0f);
    ASSERT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/dyn_obj")});
    // The door is ready at 15 s, but a lesson also waits ten seconds after the one before it
    // closed. The tip closed at about 10 s, so the later of 15 and 10 + 10 decides.
    EXPECT_NEAR(play_time(), 20.0f, 0.1f) << "ten seconds after the tip";
    const auto& tooltip = dynamic_cast<const gui::TutorTooltip&>(*lesson_screen()->controls().front());
    const Box2<float> bounds = door->shape()->bounds();
    EXPECT_EQ(tooltip.region_without_dark().x, int(bounds.left));
    EXPECT_EQ(tooltip.region_without_dark().y, int(bounds.top));
    press_ok();
    // Changing the door's state is what learns the lesson; pressing OK just before merely closed
    // it.
    door->next_state();
    tick(2);
    EXPECT_TRUE(player().lesson_learned(12));
}

TEST_F(LevelTutorTest, OfTwoReadyLessonsTheFirstComesAndTheOtherTenSecondsAfterItCloses)
{
    // The clock is taught with the score, both at a minute of play.
    menutest::DemoDataApp::configure("tutor_lesson_time/@time_to_teach", "60");
    start();
    run_until_lesson(11.0f);
    ASSERT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/tip")});
    press_ok();
    // Play stands at about 10 s here, so 55 more reach 65 and leave room past the minute.
    run_until_lesson(55.0f);
    ASSERT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/time")}) << "first in the tutor's order";
    EXPECT_NEAR(play_time(), 60.0f, 0.1f);
    press_ok();
    // Taken after OK, because the ten seconds run from the closing of the lesson and not from its
    // showing.
    const float closed = play_time();
    run_until_lesson(12.0f);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/score")});
    EXPECT_NEAR(play_time() - closed, 10.0f, 0.1f);
    // Sets 30 again, so that the minute used here does not carry over into tests that run later.
    menutest::DemoDataApp::configure("tutor_lesson_time/@time_to_teach", "30");
}

TEST_F(LevelTutorTest, AGhostInViewIsTaughtAtOnceAndAPlayerWhoLearnedEverythingSeesNothing)
{
    start();
    // Sent right after the start, long before the ten seconds of the tip, so the lesson that
    // appears can't be one that waited for its time.
    send(13);
    tick(2);
    EXPECT_EQ(shown_texts(), std::vector<std::wstring>{text("menu/tutor/ghost")});
    press_ok();
    app.system->pop_all_screens();
    tick();
    controller->clear_live_screens();
    screen.reset();

    lessons_learned = true;
    start();
    send(13);
    // Twelve seconds also run past the tip's ten, so both the ghost's lesson and the tip are shown
    // to stay away.
    run_for(12.0f);
    EXPECT_EQ(lesson_screen(), nullptr);
}

} // namespace
