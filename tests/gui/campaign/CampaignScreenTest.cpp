// The campaign map on the demo campaign: the open levels as buttons that
// fade in over the chapter's background, quiet until fully in but clickable
// at once; a click starts the level only in campaign mode; a level's end
// rebuilds the buttons and an answer starts the next level on return;
// resuming starts the current level behind hidden controls; no open level
// gives way to the best results; the developer's level starts once.

#include "CampaignFixture.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/LevelButton.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "support/ProcessLog.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/ScreenControl.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace vantr::game;
using namespace vantr::game::gui;
using vantr::InternedString;

namespace {

// Colours are written 0xRRGGBB and compared with single pixels of a drawn frame.
constexpr std::uint32_t kSky = 0x28466E;     // the manor's map above its horizon
constexpr std::uint32_t kIntro = 0xC83232;   // the intro level's picture
constexpr std::uint32_t kPlane = 0x3C2814;   // the first plane
constexpr std::uint32_t kLeftBracket = 0xF0A03C;
constexpr std::uint32_t kGreen = 0x00FF00; // the outline of a button without pictures
constexpr std::uint32_t kRed = 0xFF0000;   // the same under the pointer

class CampaignScreenTest : public campaigntest::CampaignFixture
{
protected:
    std::shared_ptr<CampaignScreen> open(bool resume = false)
    {
        // The system gets a bare pointer, so a test keeps the returned shared pointer for as long
        // as it uses the screen. One tick has run by then: the buttons exist and their fade has
        // barely begun.
        auto screen = std::make_shared<CampaignScreen>(app.system.get(), resume, &screens);
        app.system->push_screen(screen.get());
        app.system->calculate();
        return screen;
    }

    // The screen's own drawing into a fresh frame.
    std::unique_ptr<Vorn::MemoryImage> frame(CampaignScreen& screen)
    {
        // Each call draws into a new image at the full 1024 by 768, so nothing is left from an
        // earlier frame and pixel positions match pointer positions. Calling the draw method
        // directly leaves other screens out of the picture.
        auto image = std::make_unique<Vorn::MemoryImage>();
        image->Create(1024, 768);
        Vorn::Graphics graphics(image.get());
        screen.on_screen_control_draw(&graphics);
        return image;
    }

    // Comes back on top, as after a level's screens.
    void reactivate()
    {
        // A tick follows both the push and the pop, so the map is first really covered and then
        // really on top again; without the one in between, it might never notice the change.
        app.system->push_modal_screen(controller->game_break_screen());
        app.system->calculate();
        app.system->pop_screen();
        app.system->calculate();
    }

    // Both indexes count from zero: level(0, 0) is the intro and level(0, 1) the hall.
    InternedString level(int chapter, int number) { return core::CampaignBase::level_id(chapter, number); }
};

} // namespace

TEST_F(CampaignScreenTest, OpenLevelsFadeInAsButtonsOverTheChapterUnderTheFirstPlane)
{
    auto screen = open();
    ASSERT_EQ(screen->level_buttons().size(), 1u) << "a new player may play the intro alone";
    // The reference is read again after run_for, so it relies on the buttons not being rebuilt
    // while they fade in.
    const LevelButton& button = *screen->level_buttons()[0];
    EXPECT_EQ(button.id(), "level_intro");
    EXPECT_EQ(button.position(), (vantr::math::Point2<int>{150, 180}));
    EXPECT_TRUE(button.shown());
    // The limit is 25.5 of 255, far enough below full for the background to show through in the
    // first frame.
    EXPECT_LT(button.alpha(), 255.0f * 0.1f) << "it has only begun to fade in";
    ASSERT_TRUE(screen->background());

    // Over the intro's button, whose picture covers the manor's sky.
    const int x = 210;
    // The point (210, 240) lies 60 pixels right of and below the button's corner at (150, 180).
    // The tests below click the same spot to start the intro.
    const int y = 240;
    auto first = frame(*screen);
    EXPECT_FALSE(menutest::shows(*first, x, y, kIntro)) << "the background still shows through";
    EXPECT_TRUE(menutest::shows(*first, 10, 767, kPlane));
    EXPECT_TRUE(menutest::shows(*first, 10, 10, kSky));

    // One second of ticks is enough for the whole fade, so the same pixel now has the picture's
    // pure colour.
    run_for(1.0f);
    EXPECT_EQ(button.alpha(), 255.0f);
    EXPECT_TRUE(menutest::shows(*frame(*screen), x, y, kIntro));
}

TEST_F(CampaignScreenTest, ALevelButtonStartsItsLevelOnlyInCampaignMode)
{
    struct Case
    {
        int mode;
        std::vector<std::string> opened;
    };
    // The same click runs in both modes, and only campaign mode may open the intro's first action,
    // its dialog. The mode is set before the screen is built, so this does not tell whether it is
    // read at opening or at the click.
    for (const Case& c : {Case{core::CampaignPlayer::kSingleLevelMode, {}},
                          Case{core::CampaignPlayer::kCampaignMode, {"dialog"}}}) {
        session().player()->set_game_mode(c.mode);
        auto screen = open();
        click_at(210, 240);
        EXPECT_EQ(screens.take(), c.opened) << "mode " << c.mode;
        // Clears the stack while this round's screen is still alive, so that the next round starts
        // with a map of its own.
        app.system->pop_all_screens();
        app.system->calculate();
    }
}

TEST_F(CampaignScreenTest, ANewButtonIsQuietUntilFullyInButItsClickWorksAtOnce)
{
    auto screen = open();
    LevelButton& button = *screen->level_buttons()[0];
    // The state name replaces %state%, so the pointer entering asks for sfx/level_activated.wav in
    // the app's folder.
    button.set_sound_path("sfx/level_%state%");
    // A sound that is not there leaves a placeholder file: the proof it was asked for.
    const auto asked = [&](const char* state) {
        // A placeholder stays on disk once made, so these checks add up over the test. A sound can
        // be shown as not yet asked for only before the first step that plays it.
        return std::filesystem::exists(app.folder.path() / (std::string("sfx/level_") + state + ".wav"));
    };
    // The click is a move, a press and a release, which would sound as activated, selected and
    // deselected. During the fade the first two stay silent, yet the level still opens.
    click_at(210, 240);
    EXPECT_FALSE(asked("activated"));
    EXPECT_FALSE(asked("selected"));
    EXPECT_TRUE(asked("deselected")) << "a release is heard while the button is wanted";
    EXPECT_EQ(screens.take(), std::vector<std::string>{"dialog"});

    // The pointer has to leave first, because the activated sound belongs to entering the button.
    // After a second the fade is over and coming back is heard.
    move_to(5, 5);
    EXPECT_TRUE(asked("deactivated"));
    run_for(1.0f);
    move_to(210, 240);
    EXPECT_TRUE(asked("activated"));
}

TEST_F(CampaignScreenTest, AButtonWithoutPicturesIsAnOutlineThatStillClicks)
{
    auto screen = open();
    // The log must exist before the button is built, since the constructor is what reports the
    // missing skin value and the two missing pictures.
    const testsupport::ProcessLog log;
    LevelButton button(screen->control(), "menu/campaign/level-button/none", "none");
    EXPECT_EQ(log.count("EXPECT: skin().value_exist(skin_path, \"image\")\n"), 1u);
    EXPECT_EQ(log.count("Could not find: data/Gui/Buttons/Levels/-normal\n"), 1u);
    EXPECT_EQ(log.count("Could not find: data/Gui/Buttons/Levels/-normal-active\n"), 1u);
    int clicks = 0;
    button.set_callback([&] { ++clicks; });

    const struct
    {
        bool shown;
        bool pointer_over;
        std::uint32_t outline; // 0: nothing drawn
    } cases[] = {{false, false, 0}, {true, false, kGreen}, {true, true, kRed}};
    // The pixel (0, 25) lies on the outline's left edge. The pointer is either at (20, 20), inside
    // the 50 pixel wide button, or at (500, 500), well outside it. A hidden button has width 0 and
    // draws neither colour.
    for (const auto& c : cases) {
        button.set_shown(c.shown);
        move_to(c.pointer_over ? 20 : 500, c.pointer_over ? 20 : 500);
        Vorn::MemoryImage image;
        image.Create(100, 100);
        Vorn::Graphics graphics(&image);
        button.draw(graphics);
        EXPECT_EQ(menutest::shows(image, 0, 25, kGreen), c.outline == kGreen) << c.shown << c.pointer_over;
        EXPECT_EQ(menutest::shows(image, 0, 25, kRed), c.outline == kRed) << c.shown << c.pointer_over;
        EXPECT_EQ(button.dimensions().width, c.shown ? 50 : 0);
    }
    // The last case left the button shown, which this click depends on.
    click_at(25, 25);
    EXPECT_EQ(clicks, 1);
}

// The intro has three actions here: dialog, scenario and comics. Each done() ends one and opens
// the next, and the last one ends the level.
TEST_F(CampaignScreenTest, ALevelsEndRebuildsTheButtonsAndAnAnswerStartsTheNextLevelOnReturn)
{
    auto screen = open();
    click_at(210, 240);
    EXPECT_EQ(screens.take(), std::vector<std::string>{"dialog"});
    // The answer is given during the dialog but has to survive the two actions that follow; it
    // takes effect when the map is next returned to after the level's end.
    screens.answer("intro-2");
    screens.done();
    EXPECT_EQ(screens.take(), std::vector<std::string>{"scenario data\\Gui\\Scenario\\attic"});
    reactivate();
    EXPECT_TRUE(screens.take().empty()) << "the map on top between two actions starts nothing";
    screens.done();
    EXPECT_EQ(screens.take(), std::vector<std::string>{"comics data\\Gui\\Comics\\intro"});
    screens.done();
    // The buttons are looked up afresh after this tick, because the rebuild replaces the intro's
    // button with the hall's.
    app.system->calculate();
    ASSERT_EQ(screen->level_buttons().size(), 1u);
    EXPECT_EQ(screen->level_buttons()[0]->id(), "level_hall");

    // The end of the level alone starts nothing; coming back on top is what uses the answer. The
    // first return opens the hall, and the second finds the request already spent.
    reactivate();
    EXPECT_EQ(screens.take(), std::vector<std::string>{"game hall"})
        << "the answer asked for the first open level";
    reactivate();
    EXPECT_TRUE(screens.take().empty()) << "once";
}

TEST_F(CampaignScreenTest, ResumingStartsTheCurrentLevelBehindHiddenControlsUntilTheReturn)
{
    // Resuming needs a current level, and the start happens while the screen opens, so the level
    // is entered first.
    progress().enter_level(level(0, 0));
    auto screen = open(true);
    EXPECT_EQ(screens.take(), std::vector<std::string>{"dialog"});
    EXPECT_FALSE(screen->control().is_visible());
    // Returning shows the controls again without starting the level a second time.
    reactivate();
    EXPECT_TRUE(screen->control().is_visible());
    EXPECT_TRUE(screens.take().empty());
}

TEST_F(CampaignScreenTest, WithNoLevelOpenTheBestResultsTakeTheMapsPlace)
{
    // Entering every level and finishing all its actions by index, from 0 to size - 1, plays the
    // whole campaign through without opening a screen.
    for (const InternedString& id : session().campaign()->level_ids()) {
        progress().enter_level(id);
        for (std::size_t a = 0; a < session().campaign()->level(id).actions.size(); ++a)
            progress().action_done(id, static_cast<std::int32_t>(a));
    }
    // Guards the rest of the test: with a level still open the map would rightly stay.
    ASSERT_TRUE(progress().available_levels().empty());
    auto screen = open();
    app.system->calculate();
    EXPECT_TRUE(top<BestResultsScreen>());
    // The test's shared pointer keeps the replaced map alive, so it can still be asked whether it
    // closed.
    EXPECT_TRUE(screen->closed());
}

TEST_F(CampaignScreenTest, EscapeLeavesTheMapAndTheBackButtonOpensTheBreakMenu)
{
    auto screen = open();
    // Positions are taken from the button, so the test follows the skin: 10 pixels in from the
    // corner is on the button, and the bracket is drawn to its left, 5 pixels outside.
    const auto at = screen->back_button().position();
    move_to(at.x + 10, at.y + 10);
    EXPECT_TRUE(menutest::shows(*frame(*screen), at.x - 5, at.y + 20, kLeftBracket)) << "bracketed while hovered";
    click_at(at.x + 10, at.y + 10);
    app.system->calculate();
    GameBreakScreen* menu = top<GameBreakScreen>();
    ASSERT_TRUE(menu);
    // Going back from the menu means continue and uncovers the same map; going back from the map
    // itself closes it.
    menu->on_back();
    app.system->calculate();
    EXPECT_EQ(app.system->top_screen(), screen.get()) << "continue";
    screen->on_back();
    app.system->calculate();
    EXPECT_TRUE(screen->closed());
}

TEST_F(CampaignScreenTest, TheDevelopersStartLevelStartsOncePerRun)
{
    // Both settings are in place before the map opens, because the level starts during opening
    // without a click.
    menutest::DemoDataApp::configure("debug/@cheating", "true");
    menutest::DemoDataApp::configure("debug/@start_level_id", level(0, 1).c_str());
    auto first = open();
    EXPECT_EQ(screens.take(), std::vector<std::string>{"game hall"});
    app.system->pop_all_screens();
    app.system->calculate();
    // The settings have not changed, so it is the memory of the first start that holds the second
    // map back. That memory must live outside the screen, since this is a new one.
    auto second = open();
    EXPECT_TRUE(screens.take().empty());
}
