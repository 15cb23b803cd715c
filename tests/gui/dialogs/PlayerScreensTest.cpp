// Creating, choosing and removing players on the demo skin, and the options
// applying each change at once.

#include "DialogFixture.h"

#include "core/Profile.h"
#include "core/Profiles.h"
#include "framework/app/widgets/WidgetManager.h"
#include "gui/app/ProfileFileName.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/ConfirmRemovePlayerScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "gui/menus/SelectPlayerScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "support/TempDir.h"
#include "vantr/TextConversion.h"
#include "lumora/ConfigDocument.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace vantr::game;

namespace {

// Drives the new-player, player-selection, removal-confirmation and options screens with simulated
// keys and clicks, then checks the player list, the session's profile, the picture folders and the
// recorded mode changes. A test adds players to the application's list, gets a screen from the
// controller and shows it, after which input goes to the screen on top. A click that opens another
// screen is followed by settle(), so that its push effect has ended before the new top screen is
// looked up. Results of a confirmed dialog are read after a tick().
constexpr int kEnter = 13;
constexpr int kEscape = 27;

class PlayerScreens : public dialogtest::DialogFixture
{
protected:
    // The text is put straight into the edit, without key events, so the widgets are stepped once
    // before the caller looks at the OK button or presses Enter. The name is in narrow ANSI bytes
    // and is widened here.
    void type(gui::NewPlayerScreen& screen, const std::string& name)
    {
        screen.edit().set_text(vantr::ansi_to_wide(name));
        app.mWidgetManager->StepWidgets();
    }
    std::vector<std::string> names() const
    {
        // The names come in the order the application stores them, which the removal tests rely
        // on.
        std::vector<std::string> list;
        for (unsigned i = 0; i < app.profile_list.size(); ++i)
            list.push_back(app.profile_list.at(i)->name());
        return list;
    }
    // This is what the list widget shows, while names() reads the application's own list. The two
    // can differ until the screen has filled itself again.
    std::vector<std::wstring> rows(gui::SelectPlayerScreen& screen) const { return screen.list().items(); }
};

TEST_F(PlayerScreens, ANewNameMustBeFilledAndUnusedInExactlyThatCase)
{
    add_players({"Anna"});
    // True asks for a screen that can be cancelled. With false, as in the next test, the cancel
    // button is hidden and Escape does nothing.
    gui::NewPlayerScreen* screen = controller->new_player_screen(true);
    std::vector<std::string> told;
    screen->set_notify([&](const std::string& name) { told.push_back(name); });
    show(*screen);
    struct Case
    {
        std::string name;
        bool accepted;
    };
    // "Anna" is taken, so it is refused, while "anna" and "ANNA" pass because names are compared
    // with their letter case. The escaped bytes lie outside ASCII, and the slash shows that a
    // character with a meaning in paths is not refused here.
    for (const Case& c : {Case{"", false}, Case{"Anna", false}, Case{"anna", true}, Case{"ANNA", true},
                          Case{"\xC8\xE2\xE0\xED", true}, Case{"a/b", true}}) {
        type(*screen, c.name);
        EXPECT_EQ(screen->ok_button().is_enabled(), c.accepted) << c.name;
        // Enter is pressed for the refused names too: with OK disabled it must tell nothing, so
        // the expected count is 0 there and 1 otherwise.
        key(kEnter);
        EXPECT_EQ(told.size(), c.accepted ? 1u : 0u) << c.name;
        // Guards the index, since a refused name leaves the vector empty.
        if (!told.empty()) {
            EXPECT_EQ(told[0], c.name);
        }
        // The screen stays open after an accepted name, so one screen serves the whole loop, and
        // the record has to start empty for the next count.
        told.clear();
    }
    // The edit still holds "a/b" here, yet cancelling reports "". The opener can take the empty
    // name as a cancel because OK refuses it.
    key(kEscape);
    EXPECT_EQ(told, std::vector<std::string>{""}) << "cancel tells the empty name";
    EXPECT_TRUE(screen->is_top()) << "the opener pops it";
}

TEST_F(PlayerScreens, TheFirstPlayerCannotCancelAndTheOkIsCentred)
{
    gui::NewPlayerScreen* screen = controller->new_player_screen(false);
    int told = 0;
    screen->set_notify([&](const std::string&) { ++told; });
    show(*screen);
    EXPECT_FALSE(screen->cancel_button().is_visible());
    // The division is in whole pixels: a screen 401 wide with a button of 100 would put the button
    // at 150.
    EXPECT_EQ(screen->ok_button().position().x,
              (screen->dimensions().width - screen->ok_button().dimensions().width) / 2);
    EXPECT_FALSE(screen->ok_button().is_enabled());
    key(kEscape);
    EXPECT_EQ(told, 0);
}

TEST_F(PlayerScreens, TheListPreselectsTheLastPlayerOrElseTheFirst)
{
    add_players({"Anna", "Boris", "Clara"});
    // Stored before the screen is shown, so that the first filling already finds it. Clara is the
    // third row, which is index 2.
    vantr::lumora::user_config().set_string("profiles/@last_logged", "Clara");
    gui::SelectPlayerScreen* screen = controller->select_player_screen();
    show(*screen);
    EXPECT_EQ(rows(*screen), (std::vector<std::wstring>{L"Anna", L"Boris", L"Clara"}));
    EXPECT_EQ(screen->list().selected_index(), 2);

    vantr::lumora::user_config().set_string("profiles/@last_logged", "Gone");
    // Filling again looks the stored name up afresh. "Gone" matches none of the three rows, so the
    // selection drops from 2 to 0.
    screen->fill_list();
    EXPECT_EQ(screen->list().selected_index(), 0) << "a stale name selects the first row";
    tick();
    EXPECT_TRUE(screen->ok_button().is_enabled());

    // Enter acts as OK on the selected row, now Anna's, and the screen is gone after the following
    // tick.
    key(kEnter);
    tick();
    EXPECT_FALSE(screen->is_top());
    ASSERT_TRUE(session().profile());
    EXPECT_EQ(session().profile()->name(), "Anna");
}

TEST_F(PlayerScreens, ANewPlayerIsAddedAndLoggedInAndAnEmptyNameAddsNothing)
{
    add_players({"Anna"});
    gui::SelectPlayerScreen* list = controller->select_player_screen();
    show(*list);
    click(list->new_player_button());
    settle();
    // The cast gives null when some other screen is on top, and the assertion then ends the test
    // before the pointer is used.
    auto* entry = dynamic_cast<gui::NewPlayerScreen*>(app.system->top_screen());
    ASSERT_NE(entry, nullptr);
    // Here the list screen receives the empty name: it has to close the entry screen and leave the
    // players as they were.
    key(kEscape);
    settle();
    EXPECT_TRUE(list->is_top()) << "back to the list";
    EXPECT_EQ(names(), std::vector<std::string>{"Anna"});

    click(list->new_player_button());
    settle();
    // Looked up again, because the entry screen found earlier was closed and the list has since
    // opened one anew.
    entry = dynamic_cast<gui::NewPlayerScreen*>(app.system->top_screen());
    ASSERT_NE(entry, nullptr);
    type(*entry, "Boris");
    click(entry->ok_button());
    tick();
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna", "Boris"}));
    EXPECT_EQ(session().profile()->name(), "Boris");
    EXPECT_EQ(app.system->top_screen(), nullptr) << "both screens popped";
}

TEST_F(PlayerScreens, RemovingMovesTheLastIntoThePlaceAndLogsTheRemovedOut)
{
    add_players({"Anna", "Boris", "Clara", "Dora"});
    // Boris is logged in before he is removed, so the removal also has to log him out.
    session().set_current_profile(app.profile_list.find("Boris"));
    const std::filesystem::path painter = app.folder.path() / "Painter";
    // A capital is written in the folder name as a percent sign and its hex code: B is 42, so
    // Boris has "%42oris". Anna's folder is there to show that a neighbour's picture stays.
    testsupport::write_file(painter / "%42oris" / "image.png", "picture");
    testsupport::write_file(painter / "%41nna" / "image.png", "picture");
    std::vector<int> actions;
    // Subscribed before the removal starts, so that an action sent on the way is caught.
    session().packets_sender().subscribe(41, [&](logic::GameAction&) { actions.push_back(41); });
    gui::SelectPlayerScreen* list = controller->select_player_screen();
    show(*list);
    list->list().SetSelection(1);
    click(list->remove_player_button());
    settle();
    auto* confirm = dynamic_cast<gui::ConfirmRemovePlayerScreen*>(app.system->top_screen());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->name_spot().text(), L"Boris");
    const auto& name = confirm->name_spot();
    EXPECT_EQ(name.dimensions(), name.size()) << "the whole rendered line shows, no letter clipped";
    EXPECT_EQ(name.position().x, (confirm->dimensions().width - name.dimensions().width) / 2) << "centred";
    EXPECT_EQ(name.position().y, 150) << "on the skin's line";
    click(confirm->ok_button());
    tick();
    // The last player takes the freed index instead of the rest moving up: Dora goes from 3 to 1
    // and Clara stays at 2. An index held across a removal may therefore mean another player.
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna", "Dora", "Clara"}));
    EXPECT_EQ(actions, std::vector<int>{41}) << "logged out before it went";
    EXPECT_FALSE(session().profile());
    EXPECT_FALSE(std::filesystem::exists(painter / "%42oris")) << "its picture went with it";
    EXPECT_TRUE(std::filesystem::exists(painter / "%41nna"));
    // The stored names have changed by now, but the rows are checked after one more tick, when the
    // list screen has refilled itself.
    tick();
    EXPECT_EQ(rows(*list), (std::vector<std::wstring>{L"Anna", L"Dora", L"Clara"})) << "filled again";
}

// The file layer finds a missing name under any letter case: removing "bob"
// must not find Bob's picture, whether Bob's folder is named as before
// capitals were encoded or as now.
TEST_F(PlayerScreens, RemovingAPlayerLeavesThePictureOfANameThatDiffersInLetterCaseOnly)
{
    add_players({"Bob", "bob", "Ann"});
    const std::filesystem::path painter = app.folder.path() / "Painter";
    testsupport::write_file(painter / "Bob" / "image.png", "Bob's picture");
    testsupport::write_file(painter / "%41nn" / "image.png", "Ann's picture");
    gui::SelectPlayerScreen* list = controller->select_player_screen();
    show(*list);
    // Row 1 is "bob". The confirmation's text is checked below, so that a mix-up with "Bob" shows
    // before anything is removed.
    list->list().SetSelection(1);
    click(list->remove_player_button());
    settle();
    auto* confirm = dynamic_cast<gui::ConfirmRemovePlayerScreen*>(app.system->top_screen());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->name_spot().text(), L"bob");
    click(confirm->ok_button());
    tick();
    EXPECT_EQ(names(), (std::vector<std::string>{"Bob", "Ann"}));
    // The test wrote this picture under "Bob". Removing bob moved that folder to "%42ob", where a
    // lookup for "bob" no longer meets it.
    EXPECT_EQ(testsupport::read_file(painter / "%42ob" / "image.png"), "Bob's picture") << "kept, under its new name";
    EXPECT_TRUE(std::filesystem::exists(painter / "%41nn" / "image.png"));
}

// An older folder of Bob's left beside his newer one, which the file layer
// would find for bob: removing bob leaves both (the older one kept under a
// name of its own), removing Bob takes both.
TEST_F(PlayerScreens, RemovingAPlayerLeavesAnOlderFolderOfAnotherAndTakesAllItsOwn)
{
    add_players({"Bob", "bob"});
    const std::filesystem::path painter = app.folder.path() / "Painter";
    testsupport::write_file(painter / "Bob" / "image.png", "Bob's older picture");
    testsupport::write_file(painter / "%42ob" / "image.png", "Bob's picture");
    // Goes through the screens for one removal. An assertion that fails in here leaves just the
    // lambda, so the callers check the names and files afterwards.
    const auto remove_row = [&](int row) {
        gui::SelectPlayerScreen* list = controller->select_player_screen();
        show(*list);
        list->list().SetSelection(row);
        click(list->remove_player_button());
        settle();
        auto* confirm = dynamic_cast<gui::ConfirmRemovePlayerScreen*>(app.system->top_screen());
        ASSERT_NE(confirm, nullptr);
        click(confirm->ok_button());
        tick();
        // The list screen stays open after a removal, so the stack is emptied for the next call to
        // begin from.
        app.system->pop_all_screens();
        tick();
    };
    remove_row(1);
    ASSERT_EQ(names(), (std::vector<std::string>{"Bob"}));
    // After a percent sign "ol" is no hex code, so this name cannot be the encoded form of a
    // player's name.
    EXPECT_EQ(testsupport::read_file(painter / "%42ob%older" / "image.png"), "Bob's older picture");
    EXPECT_EQ(testsupport::read_file(painter / "%42ob" / "image.png"), "Bob's picture");
    // Bob is now the sole row, and both the folder in use and the one set aside go with him.
    remove_row(0);
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(std::filesystem::exists(painter / "%42ob%older"));
    EXPECT_FALSE(std::filesystem::exists(painter / "%42ob"));
}

TEST_F(PlayerScreens, EscapeClosesTheList)
{
    gui::SelectPlayerScreen* list = controller->select_player_screen();
    show(*list);
    // No players were added, so there is nothing to select. Escape must still close the screen
    // with both buttons disabled.
    EXPECT_FALSE(list->ok_button().is_enabled()) << "no row";
    EXPECT_FALSE(list->remove_player_button().is_enabled());
    key(kEscape);
    tick();
    EXPECT_FALSE(list->is_top());
}

TEST_F(PlayerScreens, OptionsApplyAtOnceAndShowNoAccelerationWithout3D)
{
    vantr::lumora::user_config().set_bool("screen/@full_screen", false);
    // Stored as wanted, yet the button comes up unchecked and disabled: the stored wish alone does
    // not decide what is shown.
    vantr::lumora::user_config().set_bool("screen/@acceleration_3d", true);
    gui::OptionsScreen* options = controller->options_screen();
    std::vector<int> ids;
    options->set_notify([&](gui::OptionsScreen::ButtonId id) { ids.push_back(id); });
    show(*options);
    EXPECT_FALSE(options->acceleration_button().is_checked()) << "no 3D device here";
    EXPECT_FALSE(options->acceleration_button().is_enabled());
    EXPECT_TRUE(app.windowed_modes.empty()) << "showing the values changes nothing";

    click(options->full_screen_button());
    click(options->full_screen_button());
    // The recorded value is "windowed", the opposite of the button: the first click turns full
    // screen on and records false, the second records true.
    EXPECT_EQ(app.windowed_modes, (std::vector<bool>{false, true})) << "on and off: switched twice";
    click(options->custom_cursors_button());
    // Compared with the button's own state, so the check holds whichever state the button had
    // before the click.
    EXPECT_EQ(vantr::lumora::user_config().get_bool("screen/@custom_cursors", true),
              options->custom_cursors_button().is_checked());
    key(kEscape);
    // One id in all: the clicks on the option buttons told the opener nothing.
    EXPECT_EQ(ids, std::vector<int>{gui::OptionsScreen::kCancel});
}

} // namespace
