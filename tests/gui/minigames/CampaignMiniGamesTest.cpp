// The demo campaign's mini-game actions through the campaign manager: each
// opens the host with its game from the demo catalogue; the notice of a
// completed game moves the level on to its next action.

#include "support/MiniGameDriver.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "gui/app/CampaignManager.h"
#include "gui/app/LevelActionScreens.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "lumora/gui/MiniGameBase.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::MiniGameDriver;
using namespace vantr::game;

namespace {

constexpr int kC = 0x43;

TEST(CampaignMiniGames, EachMiniGameActionOpensItsGameAndTheNoticeMovesTheLevelOn)
{
    struct Case
    {
        int chapter, level, action;
        const char* type;
    };
    const Case cases[] = {
        {1, 0, 0, "pipe"},           {0, 2, 0, "gears"},          {1, 1, 1, "froblin"},
        {1, 0, 3, "board_recovery"}, {1, 0, 4, "painter"},        {0, 2, 1, "combination_lock"},
        {0, 2, 2, "carving"},        {1, 1, 2, "walk"},           {1, 1, 3, "pipe_move"},
        {1, 1, 4, "pick_lock"},      {1, 0, 5, "puzzle_rotation"}, {1, 0, 6, "puzzle"},
        {0, 2, 5, "associations"},   {0, 2, 6, "radio"},
    };
    // The driver's own host makes the session; the campaign opens the rest.
    MiniGameDriver driver("pipe", "pipe_1", {{"debug/@cheating", "1"}});
    driver.close();
    // A hidden-object level that follows a game fills its places from the catalogue.
    driver.session().objs_data_reader().read_all();
    CampaignManager manager(driver.system().session_controller().get(), nullptr);
    core::CampaignProgressBase& progress = *driver.session().player()->progress();
    for (const Case& c : cases) {
        const vantr::InternedString level = core::CampaignBase::level_id(c.chapter, c.level);
        progress.enter_level(level);
        while (progress.level_action_index(level) < c.action)
            progress.action_done(level, progress.level_action_index(level));
        manager.run_current_action();
        driver.tick(2);
        if (std::string(c.type) == "painter") {
            // Nothing to finish: its notice is over it at once.
            EXPECT_NE(dynamic_cast<gui::MiniGameCompleteScreen*>(driver.top()), nullptr);
        } else {
            auto* host = dynamic_cast<gui::MiniGameScreen*>(driver.top());
            ASSERT_NE(host, nullptr) << c.type;
            EXPECT_EQ(host->type(), c.type);
            driver.tick(5);
            EXPECT_FALSE(host->mini_game().is_complete()) << c.type;
            driver.key(kC);
            driver.tick();
        }
        ASSERT_TRUE(driver.confirm_completion()) << c.type;
        EXPECT_EQ(progress.level_action_index(level), c.action + 1) << c.type;
        // A following mini-game action opens its own host at once.
        const auto* next = dynamic_cast<gui::MiniGameScreen*>(driver.top());
        EXPECT_TRUE(!next || next->type() != c.type) << c.type;
        progress.leave_level(level);
        driver.system().pop_all_screens();
        driver.tick(2);
    }
}

} // namespace
