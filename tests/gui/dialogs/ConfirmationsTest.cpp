// The confirmations, break, pause and continue menus on the demo skin: who
// pops, who is told what, and what Enter, Escape and the buttons do.

#include "DialogFixture.h"

#include "gui/app/ScreenSystem.h"
#include "gui/menus/ConfirmCloseGameScreen.h"
#include "gui/menus/ConfirmTakeObjScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/FroblinNeedShuffleScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/SelectGameModeScreen.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Bool.h"
#include "logic/GamePacketSender.h"
#include "platform/window/WindowMessage.h"

#include <vector>

using namespace vantr::game;
using gui::ContinueSavedGameScreen;
using gui::GameBreakScreen;
using gui::SelectGameModeScreen;

namespace {

// Windows virtual key codes, as key() sends them in WM_KEYDOWN and WM_KEYUP.
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;

using Dialogs = dialogtest::DialogFixture;

TEST_F(Dialogs, CloseGameTellsExitOnOkAndTheCancelActionOnCancel)
{
    // The same dialog is shown three times and keeps its callbacks in between, so the counts run
    // on: Escape makes them 0 exits and 1 cancel, OK then 1 and 1.
    gui::ConfirmCloseGameScreen* dialog = controller->confirm_close_game_screen();
    int exits = 0, cancels = 0;
    dialog->set_notify([&] { ++exits; });
    dialog->set_on_cancel([&] { ++cancels; });
    show(*dialog);
    key(kEscape);
    // The pop is checked after a tick, not straight after the key.
    tick();
    EXPECT_FALSE(dialog->is_top()) << "popped";
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(cancels, 1);

    show(*dialog);
    click(dialog->ok_button());
    tick();
    EXPECT_FALSE(dialog->is_top());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(cancels, 1);

    show(*dialog);
    // An empty cancel action must be allowed: the button still has to close the dialog.
    dialog->set_on_cancel(nullptr);
    click(*dialog->cancel_button());
    tick();
    EXPECT_FALSE(dialog->is_top()) << "without a cancel action it only closes";
}

// Escape and Enter both close the notice, but Enter counts as OK. The count stays 0 after the
// first showing and is 1 after the second.
TEST_F(Dialogs, TheShuffleNoticeTellsOnlyItsOk)
{
    gui::FroblinNeedShuffleScreen notice(app.system.get());
    EXPECT_EQ(notice.cancel_button(), nullptr) << "a notice has no cancel";
    int told = 0;
    notice.set_notify([&] { ++told; });
    show(notice);
    key(kEscape);
    tick();
    EXPECT_FALSE(notice.is_top());
    EXPECT_EQ(told, 0) << "Escape closes without telling the game";
    show(notice);
    key(kEnter);
    tick();
    EXPECT_EQ(told, 1);
}

TEST_F(Dialogs, TakingAnObjectAnswersOnTheSessionsDispatcher)
{
    std::vector<bool> answers;
    // The dialog has no callback here; its answer travels as action 31 with a bool, so the test
    // listens on the session's dispatcher as the game would.
    session().packets_sender().subscribe(31, [&](logic::GameAction& action) {
        answers.push_back(action.data<logic::GameActionData_Bool>()->value);
    });
    gui::ConfirmTakeObjScreen dialog(app.system.get(), nullptr);
    show(dialog);
    click(dialog.ok_button());
    tick();
    EXPECT_FALSE(dialog.is_top());
    show(dialog);
    key(kEscape);
    tick();
    // Refusing sends an answer too: OK gives true and Escape gives false, in that order, so a
    // listener hears about either choice.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(Dialogs, TheBreakMenuReportsItsButtonsAndEscapeContinues)
{
    GameBreakScreen* menu = controller->game_break_screen();
    show(*menu);
    // With no notify set, a button and Escape must do no harm and must leave the menu up for the
    // steps below.
    click(menu->button(0));
    key(kEscape); // nobody to tell yet
    std::vector<int> ids;
    menu->set_notify([&](GameBreakScreen::ButtonId id) { ids.push_back(id); });
    // Five inputs give four reports: Enter gives none, Escape and the first button both mean
    // continue, and the other two buttons give options and exit.
    key(kEnter);
    key(kEscape);
    click(menu->button(0));
    click(menu->button(1));
    click(menu->button(2));
    tick();
    EXPECT_EQ(ids, (std::vector<int>{GameBreakScreen::kContinue, GameBreakScreen::kContinue,
                                     GameBreakScreen::kOptions, GameBreakScreen::kExit}))
        << "Enter does nothing";
    EXPECT_TRUE(menu->is_top()) << "its owner pops it";
}

TEST_F(Dialogs, TheContinueQuestionAndTheGameModeReportTheirButtons)
{
    ContinueSavedGameScreen* question = controller->continue_saved_game_screen();
    std::vector<int> answers;
    question->set_notify([&](ContinueSavedGameScreen::ButtonId id) { answers.push_back(id); });
    show(*question);
    // Escape reports cancel, a third answer besides those of the two buttons clicked next.
    key(kEscape);
    click(question->button(0));
    click(question->button(1));
    EXPECT_EQ(answers, (std::vector<int>{ContinueSavedGameScreen::kCancel, ContinueSavedGameScreen::kLoadSavedGame,
                                         ContinueSavedGameScreen::kStartNewGame}));
    // Takes the question off the stack before the mode menu goes on.
    app.system->pop_screen();

    SelectGameModeScreen* mode = controller->select_game_mode_screen();
    std::vector<int> modes;
    mode->set_notify([&](SelectGameModeScreen::ButtonId id) { modes.push_back(id); });
    show(*mode);
    // The button order is part of the check: 0 is campaign, 1 is single and 2 is back. The menu
    // stays on top after all three.
    for (std::size_t i = 0; i < 3; ++i)
        click(mode->button(i));
    EXPECT_EQ(modes, (std::vector<int>{SelectGameModeScreen::campaign, SelectGameModeScreen::single,
                                       SelectGameModeScreen::back}));
    EXPECT_TRUE(mode->is_top());
}

TEST_F(Dialogs, OnlyASpaceOrClickOnTheTopPauseEndsItAndTheLoopSleepsMeanwhile)
{
    gui::GamePauseScreen* pause = controller->game_pause_screen();
    int resumed = 0;
    pause->set_notify([&] { ++resumed; });
    show(*pause);
    // show() has run a hundred ticks, yet there is one entry, so the list grows when the sleep
    // state changes and not on every tick.
    EXPECT_EQ(app.pause_sleeps, std::vector<bool>{true}) << "after its effect, on top";

    key(kEscape);
    key(kEnter);
    key('A');
    tick();
    EXPECT_FALSE(pause->done()) << "other keys do not end the pause";

    // Covers the pause with another screen, which has to be popped again before it goes out of
    // scope.
    gui::FroblinNeedShuffleScreen over(app.system.get());
    app.system->push_modal_screen(&over);
    tick();
    EXPECT_EQ(app.pause_sleeps, (std::vector<bool>{true, false})) << "covered: no more sleep";
    app.system->pop_screen();
    // This tick puts the pause back on top, where the Space that follows can reach it.
    tick();

    // The key marks the pause as done at once, but the owner is told later, during the ticks
    // below, once the pause is off the stack. A callback may therefore count on the pause being
    // gone.
    key(kSpace);
    EXPECT_TRUE(pause->done());
    EXPECT_EQ(resumed, 0) << "told after it has popped itself";
    tick();
    tick();
    EXPECT_FALSE(pause->is_top());
    EXPECT_EQ(resumed, 1);
    // The last change must switch the sleep off, or the loop would go on sleeping after the game
    // resumes.
    EXPECT_EQ(app.pause_sleeps.back(), false);

    // A click far off the dialog's panel ends a pause as well.
    pause = controller->game_pause_screen();
    // The counter is not reset, so this second pause brings it from 1 to 2.
    pause->set_notify([&] { ++resumed; });
    show(*pause);
    // The point (3, 760) is in the bottom left corner of the 1024 by 768 screen. The messages are
    // sent by hand because click() needs a control to aim at.
    app.system->handle_message(platform::WM_LBUTTONDOWN, 1, platform::make_lparam(3, 760));
    app.system->handle_message(platform::WM_LBUTTONUP, 0, platform::make_lparam(3, 760));
    tick();
    tick();
    EXPECT_FALSE(pause->is_top());
    EXPECT_EQ(resumed, 2);
}

} // namespace
