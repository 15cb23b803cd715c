// Two players and the one results file they share, recorded through the
// real input path and played back by the executable. Ann starts the hall,
// which takes its restart snapshot, and leaves it saved; Bob, new, plays
// the hall to its table, which records his result; Ann continues her hall
// and fails it, which puts her own rows back as they were when she started
// it: Bob's result stays, in the running game and in the files the next
// start reads.

#include "GameCopy.h"
#include "InputScript.h"
#include "PlayerGestures.h"
#include "RecordedRun.h"
#include "RunSteps.h"

#include "core/GameScoreResult.h"
#include "core/Profiles.h"
#include "core/ResultEntry.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/MissionFailedScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/SelectPlayerScreen.h"
#include "platform/window/KeyTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;
namespace core = vantr::game::core;

namespace {

constexpr char kHall[] = "0;1";
constexpr const char* kLevels[] = {"0;0", kHall, "0;2", "1;0", "1;1", "1;2", "1;3"};

// Rows of a results file: (table or level, player, score), in their order.
using Rows = std::vector<std::tuple<std::string, std::string, int>>;

std::string text_of(const Rows& rows)
{
    std::string text;
    for (const auto& [where, name, score] : rows)
        text += where + " " + name + " " + std::to_string(score) + "; ";
    return text;
}

// A player's rows of the results the manager holds: the best results, then
// each level's results.
Rows rows_of(const core::ResultsManager& results, const core::SingleSession& session, const std::string& name)
{
    Rows rows;
    for (const core::ResultEntry& row : session.best_results(10))
        if (const auto* score = dynamic_cast<const core::GameScoreResult*>(row.result.get()); score && row.name == name)
            rows.emplace_back("best", name, score->score());
    for (const char* level : kLevels)
        for (const auto& result : results.level_results(vantr::InternedString(std::string(level)), 100))
            if (name == result->player_name().c_str())
                rows.emplace_back(level, name, result->score());
    return rows;
}

// The same read from a player folder's results file, with the game's reader.
Rows saved_rows(const fs::path& user_data, const std::string& name)
{
    // A copy: the reader writes back when it finds damage.
    testsupport::TempDir folder;
    fs::copy(user_data, folder.path(), fs::copy_options::recursive);
    core::Profiles profiles;
    core::SingleSession session(&profiles, folder.path().string() + "/");
    return rows_of(session.results_manager(), session, name);
}

// The game's session; null before the screens are made.
core::SingleSession* session_of(vantr::game::GameApp& app)
{
    gui::ScreenSystem* system = app.game_screen_system();
    return system && system->session_controller() ? system->session_controller()->session() : nullptr;
}

// A level's table continued, its closing transition clicked through.
InputScript& past_the_table_and_transition(InputScript& script)
{
    script.when("the level complete table", settled<gui::LevelCompleteScreen>(), 10)
        .click_on(middle_of<gui::LevelCompleteScreen>(
            [](gui::LevelCompleteScreen& table) { return &table.continue_button(); }));
    through_the_closing_transition(script, 60, 400);
    return script;
}

// What the runs found on their way.
struct Seen
{
    Rows bob_at_his_table;   // Bob's rows as his hall's table came
    Rows bob_at_ann_failure; // Bob's rows in the game once Ann's hall failed
    Rows ann_at_her_failure;
    bool failed = false;
};

// Ann, the first player, starts the hall as a developer asks and leaves it
// saved; Bob is added from the players' list.
InputScript ann_leaves_the_hall_and_bob_comes()
{
    InputScript script = first_player_named("Ann");
    into_the_running_level(script).pause(100);
    leave_the_level(script)
        .when("the menu", top_is<gui::MainMenuScreen>())
        .click(kMenuX, kLogOffY)
        .when("the players", top_is<gui::SelectPlayerScreen>())
        .click(622, 478) // a new player
        .when("the new player's name", top_is<gui::NewPlayerScreen>())
        .type("Bob")
        .key(platform::VK_RETURN)
        .when("Bob's greeting", top_is<gui::MainMenuScreen>());
    leave(script);
    return script;
}

// Bob starts at the hall as a developer asks and completes it.
InputScript bob_completes_the_hall(const std::shared_ptr<Seen>& seen)
{
    InputScript script = returning_player();
    into_the_running_level(script)
        .key('C')
        .when("Bob's table",
              [seen](vantr::game::GameApp& app) {
                  if (!top_as<gui::LevelCompleteScreen>(app))
                      return false;
                  if (core::SingleSession* session = session_of(app))
                      seen->bob_at_his_table = rows_of(session->results_manager(), *session, "Bob");
                  return true;
              },
              0);
    past_the_table_and_transition(script)
        .when("the map", top_is<gui::CampaignScreen>(), 10)
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    return script;
}

// Ann logs in, continues her hall and fails it.
InputScript ann_fails_the_hall(const std::shared_ptr<Seen>& seen)
{
    InputScript script = returning_player();
    script.click(kMenuX, kLogOffY)
        .when("the players", top_is<gui::SelectPlayerScreen>())
        .click(360, 224) // the first row: Ann
        .key(platform::VK_RETURN)
        .when("Ann's greeting", top_is<gui::MainMenuScreen>())
        .click(kMenuX, kPlayY)
        .when("the question", top_is<gui::ContinueSavedGameScreen>())
        .click_on(middle_of<gui::ContinueSavedGameScreen>(
            [](gui::ContinueSavedGameScreen& question) { return &question.button(0); }))
        .when("the restored hall waiting", top_is<gui::GamePauseScreen>())
        .key(platform::VK_SPACE);
    close_the_lesson(script, "the tutor's lesson on coming back");
    into_the_running_level(script)
        .key('X')
        .when("the failed hall",
              [seen](vantr::game::GameApp& app) {
                  seen->failed = top_as<gui::MissionFailedScreen>(app) != nullptr;
                  if (!seen->failed)
                      return false;
                  if (core::SingleSession* session = session_of(app)) {
                      seen->bob_at_ann_failure = rows_of(session->results_manager(), *session, "Bob");
                      seen->ann_at_her_failure = rows_of(session->results_manager(), *session, "Ann");
                  }
                  return true;
              })
        .move(kRestX, kRestY)
        .screenshot()
        .click_on(middle_of<gui::MissionFailedScreen>(
            [](gui::MissionFailedScreen& failed) { return &failed.restart_button(); }))
        .when("the map", top_is<gui::CampaignScreen>(), 10)
        .key(platform::VK_ESCAPE)
        .when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    return script;
}

} // namespace

TEST(SharedResultsRuns, AFailedLevelPutsBackItsPlayersResultsAndLeavesThoseOfAnotherWhoPlayedSince)
{
    start_afresh();
    {
        GameCopy scratch;
        const RecordedRun run = RecordedRun::record(ann_leaves_the_hall_and_bob_comes(), scratch.file("ann.dmo"),
                                                    developer_start_at(kHall));
        ASSERT_TRUE(run.script_done) << "Ann's start: " << run.failure << "; exit code " << run.exit_code;
    }
    const Rows ann_at_start = saved_rows(player_folder(), "Ann");
    ASSERT_FALSE(saved_level(player_files(player_folder()), kHall).empty()) << "Ann's hall left saved";
    ASSERT_TRUE(saved_rows(player_folder(), "Bob").empty());

    auto seen = std::make_shared<Seen>();
    {
        GameCopy scratch;
        const RecordedRun run =
            RecordedRun::record(bob_completes_the_hall(seen), scratch.file("bob.dmo"), developer_start_at(kHall));
        ASSERT_TRUE(run.script_done) << "Bob's hall: " << run.failure << "; exit code " << run.exit_code;
    }
    const Rows bob = saved_rows(player_folder(), "Bob");
    ASSERT_EQ(bob.size(), 1u) << "his hall's result: " << text_of(bob);
    EXPECT_EQ(std::get<0>(bob[0]), kHall);
    EXPECT_EQ(seen->bob_at_his_table, bob) << "as his table came";

    GameCopy copy;
    developer_copy(copy, {{"debug/@cheating", "1"}});
    const std::string demo = copy.file("ann_fails.dmo");
    const RecordedRun run = RecordedRun::record(ann_fails_the_hall(seen), demo, {{"debug/@cheating", "1"}});
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_TRUE(seen->failed);
    EXPECT_EQ(seen->bob_at_ann_failure, bob) << "in the game, Bob's result stays: " << text_of(seen->bob_at_ann_failure);
    EXPECT_EQ(seen->ann_at_her_failure, ann_at_start) << "Ann's as when her hall began";
    ASSERT_EQ(run.screenshots.size(), 2u) << "the failure, the question";

    const auto expect_files = [&](const fs::path& user_data) {
        EXPECT_EQ(saved_rows(user_data, "Bob"), bob);
        EXPECT_EQ(saved_rows(user_data, "Ann"), ann_at_start);
    };
    expect_files(player_folder());
    expect_same_playback(copy, run, demo);
    expect_files(copy.user_data(player_folder_below_app_data()));
}
