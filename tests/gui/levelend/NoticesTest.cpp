// The lose-life and mission-failed notices: which inputs reach their
// owner's callback, and that neither closes itself.

#include "LevelEndFixture.h"

#include "gui/app/ScreenSystem.h"
#include "gui/menus/LoseLifeScreen.h"
#include "gui/menus/MissionFailedScreen.h"

#include <functional>
#include <vector>

using namespace vantr::game::gui;

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;

using Notices = levelendtest::LevelEndFixture;

TEST_F(Notices, EscapeEnterAndContinueTellTheLoseLifeOwnerAlike)
{
    LoseLifeScreen* notice = controller->lose_life_screen();
    show_modal(*notice);
    key(kEscape);
    click(notice->continue_button()); // nobody to tell yet
    int told = 0;
    notice->set_notify([&] { ++told; });
    key(kEscape);
    key(kEnter);
    click(notice->continue_button());
    tick();
    // Escape, Enter and the button after set_notify count once each. The Escape and the click made
    // before it are not kept and delivered later, or this would exceed 3.
    EXPECT_EQ(told, 3);
    EXPECT_TRUE(notice->is_top()) << "its owner closes it";

    // The first notice is still on top of the stack, so a different pointer means a second object
    // and not a reused address.
    EXPECT_NE(controller->lose_life_screen(), notice) << "a new notice each time";
}

TEST_F(Notices, OnlyTheRestartButtonTellsTheMissionFailedOwner)
{
    MissionFailedScreen* notice = controller->mission_failed_screen();
    show_modal(*notice);
    click(notice->restart_button()); // nobody to tell yet
    // Keeping the ids and not a count lets one comparison check both how often the owner was told
    // and for which button.
    std::vector<MissionFailedScreen::ButtonId> told;
    notice->set_notify([&](MissionFailedScreen::ButtonId id) { told.push_back(id); });
    key(kEscape);
    key(kEnter);
    // Checked before the click, so that a call caused by a key is not mistaken for the button's.
    EXPECT_TRUE(told.empty());
    click(notice->restart_button());
    tick();
    EXPECT_EQ(told, std::vector<MissionFailedScreen::ButtonId>{MissionFailedScreen::kRestart});
    EXPECT_TRUE(notice->is_top());
}

} // namespace
