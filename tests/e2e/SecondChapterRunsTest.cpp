// The campaign's second chapter end to end, from the folder the first
// chapter's playthrough left: a trophy bought with the points earned; the
// attic with its pipes, pairs, garden dialogue, painting, puzzles and
// differences; the cellar with its scenario picture, falling lines, guards,
// broken pipe, lock, keys and the closing comic; the dark room, lit and
// searched by clicks, with the bonus task it offers on the way; the
// workshop, the campaign's last level, to the best results and the game
// closed. The recording is played back by the executable to the same update
// and the same screenshots, and the player's saved files are read back with
// the game's readers.

#include "BoardRecoverySteps.h"
#include "DarkRoomSteps.h"
#include "FirstChapterSteps.h"
#include "FroblinSteps.h"
#include "GameCopy.h"
#include "InputScript.h"
#include "JigsawSteps.h"
#include "MiniGameSeen.h"
#include "PainterSteps.h"
#include "PickLockSteps.h"
#include "PipeMoveSteps.h"
#include "PlayerGestures.h"
#include "PipeSteps.h"
#include "RecordedRun.h"
#include "RecordingChild.h"
#include "RunSteps.h"
#include "SecondChapterSteps.h"
#include "Screenshot.h"
#include "TipAndFoulSteps.h"
#include "TrophyPurchaseSteps.h"
#include "WalkSteps.h"

#include "core/CampaignGraphProgress.h"
#include "core/CampaignPlayer.h"
#include "core/GameScoreResult.h"
#include "core/Profile.h"
#include "core/Profiles.h"
#include "core/ResultEntry.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "core/StatsFile.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "gui/menus/QuestDialogScreen.h"
#include "platform/window/KeyTable.h"

#include "lumora/gui/ImageTextPushButton.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;

namespace {

constexpr char kAttic[] = "1;0";
constexpr char kCellar[] = "1;1";
constexpr char kDarkRoom[] = "1;2";
constexpr char kWorkshop[] = "1;3";
// Both chapters' levels, the first chapter's done before the run.
constexpr const char* kLevels[] = {"0;0", "0;1", "0;2", kAttic, kCellar, kDarkRoom, kWorkshop};
constexpr std::size_t kFirstChapterLevels = 3;
// The vase, the panel's second slot: the cheapest trophy on sale.
constexpr int kVaseSlot = 1;
constexpr int kVasePrice = 80;

// The titles' warm white, of the mini-games' notice and the map alike.
constexpr std::uint32_t kTitle = 0xFFECBE;

// What the player's saved files say, read with the game's own readers.
struct SavedPlay
{
    std::vector<bool> completed; // both chapters' levels
    int campaign_result = -1; // the player's row of the best results; -1 for none
    int campaign_score = -1;
    int points = -1; // to spend: a new player's, and what was earned, less what trophies cost
    std::set<vantr::game::core::CampaignPlayer::Trophy> trophies;
    std::vector<int> best_scores; // the levels' best results; -1 for none
    bool statistics_read = false;
    std::size_t statistics_keys = 0;

    friend bool operator==(const SavedPlay&, const SavedPlay&) = default;
};

SavedPlay read_saved(const fs::path& user_data)
{
    // A copy: the readers write back as they end.
    testsupport::TempDir folder;
    fs::copy(user_data, folder.path(), fs::copy_options::recursive);
    const std::string base = folder.path().string() + "/";
    SavedPlay saved;
    vantr::game::core::Profiles profiles;
    profiles.load((base + "saves\\profiles.dat").c_str());
    vantr::game::core::SingleSession session(&profiles, base);
    vantr::game::core::StatsFile::load(session);
    saved.statistics_read = fs::exists(folder.path() / "saves" / "stats.dat");
    saved.statistics_keys = session.level_stats().size();
    const auto profile = profiles.find(kSecondChapterPlayer);
    const auto player = profile ? profile->property<vantr::game::core::CampaignPlayer>() : nullptr;
    const auto* progress =
        player ? dynamic_cast<const vantr::game::core::CampaignGraphProgress*>(player->progress().get()) : nullptr;
    if (!progress)
        return saved;
    saved.campaign_score = progress->score(2);
    saved.points = progress->score(1);
    for (const vantr::game::core::ResultEntry& row : session.best_results(10))
        if (const auto* score = dynamic_cast<const vantr::game::core::GameScoreResult*>(row.result.get());
            score && row.name == kSecondChapterPlayer)
            saved.campaign_result = score->score();
    saved.trophies = player->bought_trophies();
    const auto& chapters = progress->level_table().chapters();
    for (const char* level : kLevels) {
        const std::size_t chapter = static_cast<std::size_t>(level[0] - '0');
        const std::size_t index = static_cast<std::size_t>(level[2] - '0');
        saved.completed.push_back(chapter < chapters.size() && index < chapters[chapter].size() &&
                                  chapters[chapter][index].completed);
        const auto best = session.results_manager().level_results(vantr::InternedString(level), 1);
        saved.best_scores.push_back(best.empty() ? -1 : best.front()->score());
    }
    return saved;
}

// The map after the level, the next one open.
InputScript& play_on(InputScript& script, const std::string& what, InputScript::Condition after, bool find = false)
{
    return script.when(what + " played", quick_play_until(std::move(after), find), 10).move(kRestX, kRestY).screenshot();
}

// What the run saw of each mini-game it played for real, by its type key.
using MiniGamesSeen = std::map<std::string, std::shared_ptr<MiniGameSeen>>;

// The level played on to the mini-game of that type, which the player then
// solves for real: a screenshot of the board, one of the board solved
// (seen by `sight`) and one of the notice.
InputScript& solve(InputScript& script, const std::string& type, InputScript& (*solution)(InputScript&),
                   InputScript::Condition (*sight)(std::shared_ptr<MiniGameSeen>), MiniGamesSeen& seen)
{
    const auto shown = [type](vantr::game::GameApp& app) { return shows_mini_game(app, type); };
    const auto& record = seen[type] = std::make_shared<MiniGameSeen>();
    script.when("the mini-game " + type, quick_play_until(shown))
        .move(kRestX, kRestY)
        .screenshot()
        .screenshot_on_sight(type + " solved", sight(record));
    return solution(script)
        .when("the notice of " + type,
              noting_the_notice(record, closing_lessons_until(top_is<gui::MiniGameCompleteScreen>())))
        .move(kRestX, kRestY)
        .screenshot();
}

InputScript& play_level(InputScript& script, const std::string& button, const std::string& level_id,
                        InputScript::Condition after, bool find = false)
{
    script.click_on(level_button(button));
    return play_on(script, "the level " + level_id, std::move(after), find);
}

TEST(SecondChapterRuns, TheSecondChapterAndTheWorkshopPlayBackToTheCampaignsEnd)
{
    const maintest::RecordedRun& first_run = firstchapter::first_chapter_run().run;
    ASSERT_TRUE(first_run.script_done) << "the first chapter's playthrough: " << first_run.failure;
    const fs::path first_chapter = firstchapter::first_chapter_done();
    restore_player_folder(first_chapter);
    const AppSettings developer = {{"debug/@cheating", "1"}, {"tutor/@teach_time_interval_min", "1000"}};
    GameCopy copy;
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    copy.set_app_config(developer);
    const std::string demo = copy.file("second_chapter.dmo");

    // What the dark room and the mini-games showed, the script's own for
    // each recording.
    const auto make_script = [](const std::shared_ptr<DarkRoomSeen>& dark_room, MiniGamesSeen& seen) {
        InputScript script = returning_player();
        buy_a_trophy(script, kVaseSlot)
            .click(kMenuX, kPlayY)
            .when("the question to go on", top_is<gui::ContinueSavedGameScreen>())
            .click_on(middle_of<gui::ContinueSavedGameScreen>(
                [](gui::ContinueSavedGameScreen& question) { return &question.button(0); })) // the saved game
            .when("the map, the attic open", map_with_open(kAttic), 5)
            .move(kRestX, kRestY)
            .screenshot();
        script.click_on(level_button("level_attic"))
            .when("the pipes", quick_play_until([](vantr::game::GameApp& app) { return shown_pipes(app) != nullptr; }));
        close_the_lesson(script, "the pipes' lesson")
            .when("the pipes", [](vantr::game::GameApp& app) { return shown_pipes(app) != nullptr; })
            .move(kPipesAside.x, kPipesAside.y)
            .screenshot();
        solve_the_pipes(script)
            .when("the pipes' completion notice", top_is<gui::MiniGameCompleteScreen>())
            .move(kPipesAside.x, kPipesAside.y)
            .screenshot();
        // The pairs found for real, the puzzles before the garden's differences.
        script.when("the attic's pairs", quick_play_until(top_is<vantr::copper_vale::QuestDialogScreen>(), true));
        solve(script, "board_recovery", solve_the_board, board_seen_solved, seen);
        // The painter has nothing to finish: its notice comes over its picture at once.
        const auto& painter = seen["painter"] = std::make_shared<MiniGameSeen>();
        script.screenshot_on_sight("the painter done", painter_seen_done(painter))
            .when("the painter's notice", noting_the_notice(painter, quick_play_until(painter_notice_shown)))
            .move(kRestX, kRestY)
            .screenshot();
        solve(script, "puzzle_rotation", solve_the_rotation_puzzle, rotation_puzzle_seen_solved, seen);
        solve(script, "puzzle", solve_the_jigsaw, jigsaw_seen_solved, seen);
        // The garden's differences found for real.
        play_on(script, "the attic", map_with_open(kCellar), true);
        script.click_on(level_button("level_cellar"));
        solve(script, "froblin", solve_the_falling_lines, falling_lines_seen_done, seen);
        solve(script, "walk", solve_the_walk, walk_seen_done, seen);
        solve(script, "pipe_move", solve_the_broken_pipe, broken_pipe_seen_whole, seen);
        solve(script, "pick_lock", solve_the_lock, picked_lock_seen, seen);
        // In the cellar the tip is used and bad clicks bring a foul, its blots
        // wiped away, before its groups are found for real.
        script.when("the cellar running", quick_play_until(level_running), 5);
        wipe_the_blots(click_until_a_foul(use_the_tip(script)));
        play_on(script, "the level " + std::string(kCellar), map_with_open(kDarkRoom), true);
        play_the_dark_room(script, map_with_open(kWorkshop), dark_room);
        // The workshop's things found for real; with no level left open the map
        // gives way to the best results.
        play_level(script, "level_workshop", kWorkshop, top_is<gui::BestResultsScreen>(), true);
        close_the_game(script);
        return script;
    };

    // Made before the first recording: the walk's developer overlay keeps
    // whether its hero was seen for the rest of the program's run, so the
    // recording drawn the other way starts without it, as its playback does.
    RecordingChild drawn_otherwise(
        [&make_script] {
            MiniGamesSeen unchecked;
            return make_script(std::make_shared<DarkRoomSeen>(), unchecked);
        },
        developer);
    const auto dark_room = std::make_shared<DarkRoomSeen>();
    MiniGamesSeen mini_games;
    const RecordedRun run = RecordedRun::record(make_script(dark_room, mini_games), demo, developer);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    // The trophy room with the vase, the map, the pipes and their notice;
    // each other mini-game played for real as it came, solved, and its
    // notice (the painter solved from the start); the map after each level,
    // the best results, the main menu's question.
    ASSERT_EQ(run.screenshots.size(), 32u);
    const std::pair<const char*, std::size_t> solved_shots[] = {
        {"board_recovery", 5u}, {"painter", 7u}, {"puzzle_rotation", 10u}, {"puzzle", 13u},
        {"froblin", 17u},       {"walk", 20u},   {"pipe_move", 23u},       {"pick_lock", 26u}};
    for (const auto& [type, solved] : solved_shots) {
        SCOPED_TRACE(type);
        const Screenshot board(run.screenshots[solved]);
        const Screenshot notice(run.screenshots[solved + 1]);
        const std::wstring text = std::string(type) == "puzzle" ? L"The picture is whole again." : kDoneText;
        ASSERT_TRUE(mini_games.count(type));
        expect_seen(*mini_games.at(type), board, text, type);
        EXPECT_FALSE(shows_colour(board, 420, 230, 604, 270, kTitle)) << "no notice over the solved board";
        EXPECT_TRUE(shows_colour(notice, 420, 230, 604, 270, kTitle)) << "the notice's title over the board";
        if (std::string(type) != "painter") {
            EXPECT_FALSE(shows_colour(Screenshot(run.screenshots[solved - 1]), 420, 230, 604, 270, kTitle))
                << "no notice over the board as it came";
        }
    }
    const Screenshot first_map(run.screenshots[1]);
    for (const std::size_t map : {15u, 28u, 29u})
        EXPECT_TRUE(run.screenshots[map] != run.screenshots[1]) << "the map with another level open, shot " << map;
    EXPECT_TRUE(shows_colour(Screenshot(run.screenshots[3]), 420, 230, 604, 270, kTitle)) << "the pipes' notice";
    EXPECT_NE(Screenshot(run.screenshots[2]).rgb(512, 384), first_map.rgb(512, 384)) << "the pipes over the map";
    EXPECT_NE(Screenshot(run.screenshots[30]).rgb(512, 384), first_map.rgb(512, 384)) << "the best results";

    const SavedPlay before = read_saved(first_chapter);
    const SavedPlay recorded = read_saved(player_folder());
    std::vector<bool> first_chapter_only(std::size(kLevels), false);
    std::fill_n(first_chapter_only.begin(), kFirstChapterLevels, true);
    EXPECT_EQ(before.completed, first_chapter_only);
    EXPECT_EQ(before.campaign_result, -1);
    EXPECT_EQ(recorded.completed, std::vector<bool>(std::size(kLevels), true));
    EXPECT_EQ(recorded.campaign_result, recorded.campaign_score) << "the complete campaign's score among the best";
    EXPECT_GT(recorded.campaign_score, before.campaign_score);
    // The points grow with the score; only the vase bought takes from them
    // alone (the bust was free).
    EXPECT_EQ((before.points - before.campaign_score) - (recorded.points - recorded.campaign_score), kVasePrice);
    using Trophies = std::set<vantr::game::core::CampaignPlayer::Trophy>;
    EXPECT_EQ(before.trophies, (Trophies{{0, 0}}));
    EXPECT_EQ(recorded.trophies, (Trophies{{0, 0}, {kVaseSlot, 0}}));
    // The intro level has no scene to score.
    for (std::size_t i = 1; i < std::size(kLevels); ++i)
        EXPECT_GT(recorded.best_scores[i], 0) << "a best result of " << kLevels[i];
    EXPECT_TRUE(recorded.statistics_read);
    // The dark room lit for its search; its bonus task came up and was
    // taken in turn: its prize is in the score the saved files hold, the
    // playback's alike.
    EXPECT_TRUE(dark_room->lamp_lit);
    EXPECT_TRUE(dark_room->torch_carried);
    EXPECT_TRUE(dark_room->bonus_offered);
    EXPECT_TRUE(dark_room->bonus_earned);
    EXPECT_GE(dark_room->bonus_score_rise, kDarkRoomBonusPrize);

    expect_playbacks_in_both_drawings(copy, run, demo, drawn_otherwise);
    EXPECT_TRUE(read_saved(copy.user_data(player_folder_below_app_data())) == recorded)
        << "the played-back files hold the same progress, score, trophies, results and statistics";
}

} // namespace
