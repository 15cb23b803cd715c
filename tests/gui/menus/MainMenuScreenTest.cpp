// The main menu on the demo data: it logs the last player in, asks for a
// first player or offers the list, greets the player centred on the skin's
// point, leads Play to the continue question only for a player who has
// played, asks before the game ends, brackets only the hovered button, and
// ends the run with an error under the single-mode developer switch.

#include "DemoDataApp.h"
#include "QuietController.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/ConfirmCloseGameScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/DamagedFileScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/SelectPlayerScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "platform/window/WindowMessage.h"
#include "vantr/Exception.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/OrientedString.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vantr::game;
using namespace vantr::game::gui;

namespace {

// Drives the main menu through a live screen system and a single-player session, and judges it by
// the screen on top, the logged-in profile, the notice texts and the pixels drawn. A test first
// puts players, the last logged name or damaged-file notes in place, then calls open(), because
// the menu acts on them during the tick that open() runs. Input is posted as window messages or
// handed to a screen's own handler, and a further tick usually follows before the result is read.
// The user settings are shared by the whole process, so the fixture resets them before and after
// each test.
class MainMenu : public testing::Test
{
protected:
    // Declared before the controller so that it is destroyed after it: the controller is built on
    // raw pointers to this app's screen system and profile list.
    menutest::DemoDataApp app;
    std::shared_ptr<menutest::QuietController> controller;
    // Not owned here: the controller hands it out, and it stays null until a test opens the menu.
    MainMenuScreen* menu = nullptr;

    // The order matters: the screen system must exist before the controller is built on it, and
    // the controller must have been taken up by a tick before its session can send the action. The
    // profile list is read from the app's own folder, so the players in a test are the ones it
    // adds itself.
    void SetUp() override
    {
        vantr::lumora::user_config().load("");
        app.profile_list.load(app.folder.file("profiles.dat").c_str());
        app.load_group("Common");
        app.make_screen_system();
        controller = std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list);
        app.system->set_pending_controller(controller);
        app.system->calculate();
        logic::GameAction skin_loaded(57);
        session().packets_sender().send(skin_loaded);
    }
    void TearDown() override { vantr::lumora::user_config().load(""); }

    // Dereferences the controller's session without a check, so it may be called only once SetUp
    // has got as far as the controller's first tick.
    core::SingleSession& session() const { return *controller->session(); }

    // Puts a profile in the list without logging it in; a test that wants the login also sets
    // profiles/@last_logged before it opens the menu.
    void add_player(const std::string& name) { app.profile_list.add(std::make_shared<core::Profile>(name)); }

    // The single tick after the push is where the menu logs a player in or puts another screen
    // over itself, so on return the top screen need not be the menu.
    void open()
    {
        menu = controller->main_menu_screen();
        app.system->push_screen(menu);
        app.system->calculate();
    }

    // Null both when another kind of screen is on top and when there is no screen at all, so a
    // null result alone does not tell which screen is there.
    template <class Screen>
    Screen* top() const
    {
        return dynamic_cast<Screen*>(app.system->top_screen());
    }

    // Aims 10 pixels in from the top left corner, so a button at (100, 200) is met at (110, 210);
    // the button must be larger than that in both directions.
    void hover(const vantr::lumora::ImageTextPushButton& button)
    {
        const auto at = button.position();
        app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(at.x + 10, at.y + 10));
    }

    // The move comes first so that the button is already hovered when the press arrives, and press
    // and release share one point so that they count as one click. What the click sets off may
    // wait for the next tick, which the caller runs.
    void click(const vantr::lumora::ImageTextPushButton& button)
    {
        const auto at = button.position();
        const intptr_t where = platform::make_lparam(at.x + 10, at.y + 10);
        app.system->handle_message(platform::WM_MOUSEMOVE, 0, where);
        app.system->handle_message(platform::WM_LBUTTONDOWN, 0, where);
        app.system->handle_message(platform::WM_LBUTTONUP, 0, where);
    }
};

} // namespace

TEST_F(MainMenu, AFirstStartAsksForANameThenLogsItInAndGreetsIt)
{
    open();
    ASSERT_TRUE(top<NewPlayerScreen>()) << "no player yet";
    // Stands for typing the name and confirming it: the menu's handler is called directly, and the
    // tick after it brings the menu back to the top.
    menu->on_new_player_entered("Ann");
    app.system->calculate();
    EXPECT_EQ(app.system->top_screen(), menu);
    ASSERT_TRUE(session().logged_in());
    EXPECT_EQ(session().profile()->name(), "Ann");
    EXPECT_EQ(app.profile_list.size(), 1u);
    EXPECT_EQ(session().last_logged_profile(), "Ann");
    const auto& welcome = menu->welcome();
    EXPECT_EQ(welcome.text(), L"Welcome, Ann!");
    // The half is an integer division, so a greeting 201 pixels wide must start at 512 - 100 =
    // 412.
    EXPECT_EQ(welcome.position().x, 512 - welcome.size().width / 2) << "centred on the skin's x";
    EXPECT_EQ(welcome.position().y, 136);
}

// The player's files found damaged as the game started are told first,
// one notice after the other, each saying which file, what was kept and
// where the copy is; once they are closed, the menu goes on as it would.
TEST_F(MainMenu, DamagedFilesAreToldOneAfterTheOtherBeforeThePlayerIsLoggedIn)
{
    // Ann is in the list and named as the last player, so nothing but the open notices can explain
    // why nobody is logged in while they show.
    add_player("Ann");
    vantr::lumora::user_config().set_string("profiles/@last_logged", "Ann");
    // The paths mix both kinds of slash on purpose: the notice must still cut the file's name out
    // as profiles.dat and show the copy's place with forward slashes only.
    app.note_damaged_file({"profiles", "u/saves\\profiles.dat", "u/saves\\profiles.dat.bad", {"Ann"}, 1});
    app.note_damaged_file({"user_config", "u/config/config_user.cfg.xml", ""});
    app.note_damaged_file({"app_config", "u/config/config.cfg.xml", "u/config/config.cfg.xml.bad"});
    open();
    const std::wstring told[] = {
        L"The list of players (profiles.dat) was damaged. Ann was kept. One player could not be read."
        L"\nA copy of the damaged file is kept as u/saves/profiles.dat.bad",
        L"Your settings (config_user.cfg.xml) were damaged. The settings that could not be read are back to their "
        L"defaults; the others were kept.\nNo copy of the damaged file could be kept.",
        L"The game's settings kept in your folder (config.cfg.xml) were damaged, so the game uses the settings it "
        L"was installed with.\nA copy of the damaged file is kept as u/config/config.cfg.xml.bad",
    };
    // The texts stand in the order in which the files were noted. Each pass closes one notice, and
    // the tick after the click brings up the next one, or after the third the menu.
    for (const std::wstring& words : told) {
        auto* notice = top<DamagedFileScreen>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->text_spot().text(), words);
        EXPECT_FALSE(session().logged_in());
        for (int frame = 0; frame < 100; ++frame) {  // its push effect steps as frames draw
            app.mWidgetManager->PaintDirtyWidgets();
            app.system->calculate();
        }
        app.click(notice->ok_button());
        app.system->calculate();
    }
    EXPECT_EQ(app.system->top_screen(), menu);
    ASSERT_TRUE(session().logged_in());
    EXPECT_EQ(menu->welcome().text(), L"Welcome, Ann!");
}

// The notice's words for each kind of file: a list of players names those
// kept and counts those lost, a level's save names the level by its title.
TEST_F(MainMenu, TheNoticeNamesThePlayersKeptAndTheLevelByItsTitle)
{
    using vantr::lumora::DamagedFile;
    const std::string list = "u/saves/profiles.dat";
    // Five names are the most that are spelled out: of these nine, Ann to Eve are named and the
    // other 9 - 5 = 4 become "4 more".
    const std::vector<std::string> nine = {"Ann", "Bob", "Cleo", "Dan", "Eve", "Fay", "Gus", "Hal", "Ida"};
    // Each row feeds one record straight to the text function, with no screen open. The rows cover
    // the joining of two, three and many names, one against several lost players, a count of -1,
    // which drops the sentence about the lost ones, and a level without a known title, which
    // becomes "this room".
    const struct
    {
        DamagedFile file;
        const wchar_t* words;  // before the copy's line
    } cases[] = {
        {{"profiles", list, "", {"Ann", "Cleo"}, 1},
         L"The list of players (profiles.dat) was damaged. Ann and Cleo were kept. One player could not be read."},
        {{"profiles", list, "", {"Ann", "Bob", "Cleo"}, 2},
         L"The list of players (profiles.dat) was damaged. Ann, Bob and Cleo were kept. 2 players could not be read."},
        {{"profiles", list, "", nine, 1},
         L"The list of players (profiles.dat) was damaged. Ann, Bob, Cleo, Dan, Eve and 4 more were kept. One player "
         L"could not be read."},
        {{"profiles", list, "", {}, 3},
         L"The list of players (profiles.dat) was damaged, and no player in it could be kept. 3 players could not be "
         L"read."},
        {{"profiles", list, "", {}, -1},
         L"The list of players (profiles.dat) was damaged, and no player in it could be kept."},
        {{.kind = "level_save", .path = "u/level_0;1", .copy = "", .level = "hall"},
         L"The saved game of the hall was damaged, so the hall starts anew. Your other rooms and your results are "
         L"as they were."},
        {{.kind = "level_save", .path = "u/level_9;9", .copy = "", .level = "nowhere"},
         L"The saved game of this room was damaged, so this room starts anew. Your other rooms and your results are "
         L"as they were."},
        {{"results", "u/saves/results.bin", ""},
         L"The best results (results.bin) were damaged and could not be read, so every player's best results start "
         L"empty. Your players and their rooms are as they were."},
        {{"stats", "u/saves/stats.dat", ""},
         L"The game's statistics (stats.dat) were damaged. What could be read of them was kept; the rest starts anew. "
         L"Your players, rooms and results are as they were."},
        {{"painting", "u/Painter/%41nn/image.png", ""},
         L"Your painting on the board (image.png) was damaged, so the board starts empty."},
    };
    // The text function's result parts the two sentences with a backslash and the letter n as two
    // characters, whereas the text read from an open notice in the test before holds a real line
    // break.
    for (const auto& c : cases)
        EXPECT_EQ(DamagedFileScreen::text_for(c.file),
                  std::wstring(c.words) + L"\\nNo copy of the damaged file could be kept.");
}

// The notice breaks the copy's place between its folders, as long as it is,
// and the longest notices, a long place and all, fit the notice's box.
TEST_F(MainMenu, TheNoticeBreaksTheCopysPlaceBetweenItsFoldersAndFitsItsBox)
{
    const std::string copy = "/home/a-player-with-a-rather-long-name/.local/share/Vantrel58/Vantrel/Publisher/saves/"
                             "profiles.dat.bad";
    // The five names that get spelled out are the long ones, and together with a two-digit count
    // of lost players they stretch the first notice.
    const std::vector<std::string> nine = {"Annabel", "Bartholomew", "Cleopatra", "Dorothea", "Evangeline",
                                           "Florentine", "Gus", "Hal", "Ida"};
    app.note_damaged_file({"profiles", "saves/profiles.dat", copy, nine, 12});
    app.note_damaged_file({"results", "saves/results.bin", copy});
    open();
    const int box_height = vantr::lumora::skin()->dimensions("menu/damaged-file/text").height;
    for (int notices = 0; notices < 2; ++notices) {
        auto* notice = top<DamagedFileScreen>();
        ASSERT_TRUE(notice);
        auto& spot = const_cast<vantr::lumora::TextSpot&>(notice->text_spot());
        const std::vector<std::wstring> lines = spot.lines();
        std::wstring joined;
        // By reference, because the last line is recognised by its address; a copy would never
        // match it.
        for (const std::wstring& line : lines) {
            if (line.find(L'/') != std::wstring::npos) {
                // A line that shows part of the path must end right after a slash, so no folder
                // name is cut in two; only the last line, which ends with the file's name, is
                // excused.
                EXPECT_TRUE(line.back() == L'/' || &line == &lines.back()) << std::string(line.begin(), line.end());
            }
            // Joined without a separator, so that a path spread over several lines can be searched
            // for as one piece.
            joined += line;
        }
        EXPECT_NE(joined.find(L"/saves/profiles.dat.bad"), std::wstring::npos);
        const int count = static_cast<int>(lines.size());
        // The spacing counts only between lines: 5 lines of height 20 with an offset of 2 need 5 *
        // 20 + 4 * 2 = 108 pixels.
        EXPECT_LE(count * spot.font()->Height() + (count - 1) * spot.font()->LineSpacingOffset(), box_height);
        for (int frame = 0; frame < 100; ++frame) {  // its push effect steps as frames draw
            app.mWidgetManager->PaintDirtyWidgets();
            app.system->calculate();
        }
        app.click(notice->ok_button());
        app.system->calculate();
    }
}

TEST_F(MainMenu, TheLastPlayerComesBackAndAGoneOneOpensTheList)
{
    // Two players, with the expected one added last, so that simply taking the first in the list
    // would fail.
    add_player("Bob");
    add_player("Eve");
    struct Case
    {
        const char* last_logged;
        const char* logged_in; // "" for nobody
    };
    for (const Case c : {Case{"Eve", "Eve"}, Case{"Gone", ""}, Case{"", ""}}) {
        // The session outlives each case; without the reset Eve would still be logged in when the
        // missing player is tried.
        session().reset_current_profile();
        vantr::lumora::user_config().set_string("profiles/@last_logged", c.last_logged);
        open();
        EXPECT_EQ(session().logged_in() ? session().profile()->name() : "", c.logged_in) << c.last_logged;
        // The right side is true when the expected name has no characters, so the list must be on
        // top exactly when nobody is to be logged in.
        EXPECT_EQ(top<SelectPlayerScreen>() != nullptr, *c.logged_in == 0) << c.last_logged;
        // Clears the menu and whatever it opened, and lets the tick carry that out, before the
        // next case pushes the menu again.
        app.system->pop_all_screens();
        app.system->calculate();
    }
}

TEST_F(MainMenu, PlayAsksToContinueOnlyAPlayerWhoHasPlayed)
{
    add_player("Ann");
    vantr::lumora::user_config().set_string("profiles/@last_logged", "Ann");
    open();
    const auto player = session().player();
    ASSERT_TRUE(player && player->progress());
    click(menu->button(MainMenuScreen::kPlay));
    app.system->calculate();
    EXPECT_FALSE(top<ContinueSavedGameScreen>()) << "a new player goes to the opening comic";
    // Takes away the screen that Play opened, so that the second click reaches the menu again.
    app.system->pop_screen();
    app.system->calculate();
    ASSERT_EQ(app.system->top_screen(), menu);

    // Time played is all that changes between the two clicks, so it alone must bring up the
    // question.
    player->progress()->add_time(5.0f);
    click(menu->button(MainMenuScreen::kPlay));
    app.system->calculate();
    ASSERT_TRUE(top<ContinueSavedGameScreen>());
    menu->on_continue_answered(MainMenuScreen::kCancel);
    app.system->calculate();
    EXPECT_EQ(app.system->top_screen(), menu) << "cancel leaves the main menu alone";
}

TEST_F(MainMenu, ExitAsksFirstAndConfirmingEndsTheGame)
{
    add_player("Ann");
    vantr::lumora::user_config().set_string("profiles/@last_logged", "Ann");
    open();
    click(menu->button(MainMenuScreen::kExit));
    app.system->calculate();
    ConfirmCloseGameScreen* question = top<ConfirmCloseGameScreen>();
    ASSERT_TRUE(question);
    EXPECT_EQ(app.exits, 0);
    // Confirms through the question's own handler; no tick follows, so the exit must be requested
    // within this call.
    question->on_forward();
    EXPECT_EQ(app.exits, 1);
}

TEST_F(MainMenu, OnlyTheHoveredButtonGetsBracketsAndLogOffNever)
{
    add_player("Ann");
    vantr::lumora::user_config().set_string("profiles/@last_logged", "Ann");
    open();
    // The two sides have different colours, so a bracket drawn on the wrong side is not taken for
    // the right one.
    constexpr uint32_t kLeft = 0xF0D23C;
    constexpr uint32_t kRight = 0x3CD2F0;
    struct Case
    {
        MainMenuScreen::Button hovered;
        bool bracketed;
    };
    for (const Case c : {Case{MainMenuScreen::kPlay, true}, Case{MainMenuScreen::kOptions, true},
                         Case{MainMenuScreen::kLogoff, false}}) {
        const auto& button = menu->button(c.hovered);
        hover(button);
        // A new frame for each case, so that brackets drawn for the previous button cannot be
        // found again.
        Vorn::MemoryImage frame;
        frame.Create(1024, 768);
        Vorn::Graphics graphics(&frame);
        menu->on_screen_control_draw(&graphics);
        const int y = button.position().y + button.dimensions().height / 2;
        // Samples 5 pixels outside each edge at mid-height: a button at x 100 and 200 wide is
        // checked at 95 and 305.
        EXPECT_EQ(menutest::shows(frame, button.position().x - 5, y, kLeft), c.bracketed) << c.hovered;
        EXPECT_EQ(menutest::shows(frame, button.position().x + button.dimensions().width + 5, y, kRight), c.bracketed)
            << c.hovered;
        const auto& play = menu->button(MainMenuScreen::kPlay);
        // Skipped while Play itself is hovered, since it then has brackets of its own.
        if (c.hovered != MainMenuScreen::kPlay) {
            EXPECT_FALSE(menutest::shows(frame, play.position().x - 5, play.position().y + 20, kLeft))
                << "the others have none";
        }
    }
}

TEST_F(MainMenu, TheSingleModeSwitchOpensItForThePlayerThenEndsTheRunWithAnError)
{
    menutest::DemoDataApp::configure("debug/@open_single_mode", "true");
    add_player("Ann");
    vantr::lumora::user_config().set_string("profiles/@last_logged", "Ann");
    menu = controller->main_menu_screen();
    // The steps of open() are written out here so that the push stays outside the block that must
    // throw and the error can come only from the tick.
    app.system->push_screen(menu);
    EXPECT_THROW(
        {
            try {
                app.system->calculate();
            } catch (const vantr::Exception& error) {
                EXPECT_STREQ(error.what(), "NOT IMPLEMENTED");
                // Thrown on after its text is checked; otherwise EXPECT_THROW would see no
                // exception and fail.
                throw;
            }
        },
        vantr::Exception);
    // Checked after the error, which shows that the login and the opening of the mode came before
    // it.
    ASSERT_TRUE(session().player());
    EXPECT_TRUE(session().player()->single_mode_open());
}
