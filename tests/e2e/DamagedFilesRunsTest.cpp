// Damaged and missing files met by the real game: a player's saves cut
// short, an archive cut or changed, a data file gone, a process killed while
// it saved a level, a value of the player's configuration of the wrong type,
// a level save holding a null plane. Each time the game names the file and
// the fault, keeps every file saved before, and either goes on (recorded,
// and played back by the executable to the same end) or ends at once with a
// non-zero code. A player's file set aside (the list of players, results,
// statistics, a level save, a restart snapshot, the settings, the painting)
// is told to the player in a notice that the run closes like any other.

#include "DamagedData.h"
#include "GameCopy.h"
#include "InputScript.h"
#include "PlayerGestures.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/Profile.h"
#include "core/Profiles.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/menus/ConfirmLevelRestartScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/DamagedFileScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "logic/ScoreEvent.h"
#include "platform/files/PathLookup.h"
#include "platform/window/KeyTable.h"
#include "lumora/ConfigDocument.h"
#include "support/TempDir.h"
#include "vantr/InternedString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace maintest;
namespace fs = std::filesystem;
namespace gui = vantr::game::gui;

namespace {

// The hall: the first chapter's second level.
constexpr char kHall[] = "0;1";
// The code a game ends with when it cannot start (-1 from its main).
constexpr int kFailedStart = 255;
// What the notice of damaged settings says was kept.
constexpr wchar_t kSettingsKept[] = L"Your settings (config_user.cfg.xml) were damaged. The settings that could not "
                                    L"be read are back to their defaults; the others were kept.";

// Notes the level's clock once it runs.
InputScript::Condition running_at(std::shared_ptr<float> play_time)
{
    return [play_time](vantr::game::GameApp& app) {
        if (!level_running(app))
            return false;
        *play_time = top_as<gui::GameScreen>(app)->desktop().play_time();
        return true;
    };
}

// A player, Ann, who left the hall half-way: her profile, statistics, user
// configuration and the hall's automatic save. The run that makes them is
// recorded once and its files kept for every test.
struct AnnInTheHall
{
    testsupport::TempDir files;
    float play_time = -1.0f; // the hall's clock shortly before she left it
};

const AnnInTheHall& ann_in_the_hall()
{
    static const std::unique_ptr<AnnInTheHall> made = [] {
        auto ann = std::make_unique<AnnInTheHall>();
        start_afresh();
        const AppSettings developer = {{"debug/@cheating", "1"},
                                       {"debug/@start_level_id", kHall},
                                       {"tutor/@teach_time_interval_min", "1000"}};
        auto played = std::make_shared<float>(-1.0f);
        InputScript script = first_player_named("Ann");
        close_the_lesson(script, "the hall's first lesson")
            .when("the hall", level_running)
            .pause(300)
            .when("the time played", running_at(played), 0);
        leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
        leave(script);
        const RecordedRun run = RecordedRun::record(std::move(script), ann->files.file("ann.dmo"), developer);
        ann->play_time = *played;
        if (run.script_done)
            fs::copy(player_folder(), ann->files.path() / "player", fs::copy_options::recursive);
        else
            ADD_FAILURE() << "Ann's first run: " << run.failure;
        return ann;
    }();
    return *made;
}

// Ann's campaign progress in the profiles file of a player folder; null
// without her. `list` holds it and writes it back as it goes.
std::shared_ptr<vantr::game::core::CampaignProgressBase> ann_progress(vantr::game::core::Profiles& list,
                                                                      const fs::path& player)
{
    list.load((player / "saves" / "profiles.dat").string().c_str());
    const std::shared_ptr<vantr::game::core::Profile> ann = list.find("Ann");
    const auto campaign = ann ? ann->property<vantr::game::core::CampaignPlayer>() : nullptr;
    return campaign ? campaign->progress() : nullptr;
}

// Ann's points (the score that trophies are bought with); -1 without her.
int ann_points(const fs::path& player)
{
    vantr::game::core::Profiles list;
    const auto progress = ann_progress(list, player);
    return progress ? progress->score(vantr::game::logic::bonus_good_clicks) : -1;
}

// Ann's record of the hall as after a longer play that won 10 points: 1:37
// played there, and the 10 points counted by the hall's score and by her
// points and campaign score, as coins are. Her points then; -1 without her.
int ann_won_ten_in_the_hall()
{
    vantr::game::core::Profiles list;
    const auto progress = ann_progress(list, player_folder());
    if (!progress)
        return -1;
    const vantr::InternedString hall{std::string(kHall)};
    const vantr::InternedString current = progress->level_id_curr();
    progress->enter_level(hall);
    progress->add_time(97.0f - progress->level_record(hall).time);
    progress->inc_score(10, vantr::game::logic::take_coins);
    progress->enter_level(current);
    return progress->score(vantr::game::logic::bonus_good_clicks);
}

// Ann's files as the player's own, for a run in this process; false when
// her first run failed.
bool as_ann()
{
    const fs::path kept = ann_in_the_hall().files.path() / "player";
    if (!fs::exists(kept))
        return false;
    const fs::path player = player_folder();
    fs::remove_all(player);
    fs::copy(kept, player, fs::copy_options::recursive);
    return true;
}

// A copy of the game with the player's files as they are now.
std::unique_ptr<GameCopy> copy_with_player_files()
{
    auto copy = std::make_unique<GameCopy>();
    copy->take_player_files(player_folder(), player_folder_below_app_data());
    return copy;
}

// The notice of a damaged file: its words kept in `told`, then the notice
// closed with its OK. (No screenshot: the copy's place in the words is the
// player folder's, another in a playback.)
InputScript& told_of_the_damage(InputScript& script, const std::shared_ptr<std::wstring>& told)
{
    return script.when("the damaged file's notice", settled<gui::DamagedFileScreen>(), 10)
        .when("its words",
              [told](vantr::game::GameApp& app) {
                  *told = top_as<gui::DamagedFileScreen>(app)->text_spot().text();
                  return true;
              },
              0)
        .click_on(middle_of<gui::DamagedFileScreen>(
            [](gui::DamagedFileScreen& notice) { return &notice.ok_button(); }));
}

// The hall running again after the notice: the game time its play has run
// kept in `play_time`, then, with the pointer at rest, the panel's clock
// and score in `panel` and a screenshot; `paused`, when given, notes a
// pause screen met on the way (a restored level would wait for the player).
InputScript& the_hall_started_anew(InputScript& script, const std::shared_ptr<float>& play_time,
                                   const std::shared_ptr<std::pair<std::wstring, std::wstring>>& panel,
                                   const std::shared_ptr<bool>& paused = nullptr)
{
    auto hall = std::make_shared<gui::GameDesktop*>(nullptr);
    return script
        .when("the hall started anew",
              [paused, play_time, hall](vantr::game::GameApp& app) {
                  if (paused)
                      *paused = *paused || top_as<gui::GamePauseScreen>(app) != nullptr;
                  if (!running_at(play_time)(app))
                      return false;
                  *hall = &top_as<gui::GameScreen>(app)->desktop();
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .pause(5)
        .when("the panel's clock and score",
              [hall, panel](vantr::game::GameApp&) {
                  const gui::Interface* shown = (*hall)->interface();
                  *panel = {shown->clock_text(), shown->score_text()};
                  return true;
              },
              0)
        .screenshot();
}

// What the notice says of a damaged file: what was kept, then where the
// copy of the damaged file is.
std::wstring notice_words(const std::wstring& what, const fs::path& copy)
{
    return what + L"\nA copy of the damaged file is kept as " +
           fs::path(platform::normalise_path(copy.string())).wstring();
}

// What the notice says of the hall's damaged save `save`.
std::wstring hall_save_notice(const fs::path& save)
{
    return notice_words(L"The saved game of the hall was damaged, so the hall starts anew. "
                        L"Your other rooms and your results are as they were.",
                        save.string() + ".damaged");
}

// What the notice says of the hall's damaged snapshot, kept as `copy`.
std::wstring hall_snapshot_notice(const fs::path& copy)
{
    return notice_words(L"The copy kept to start the hall again was damaged, so the room starts from the very "
                        L"beginning, with its clock and score back at 0.",
                        copy);
}

// Ann comes back, is greeted (a screenshot) and leaves; when `told` is
// given, a notice of a damaged file comes before the menu (the menu shows
// it as it comes up) and its words are kept there.
InputScript a_greeted_visit(const std::shared_ptr<std::wstring>& told = nullptr)
{
    InputScript script = told ? past_the_logos() : returning_player();
    if (told)
        told_of_the_damage(script, told).when("the greeting", top_is<gui::MainMenuScreen>());
    script.move(kRestX, kRestY).screenshot();
    leave(script);
    return script;
}

// The greeting, Play, and the saved game continued.
InputScript continue_the_saved_game()
{
    InputScript script = returning_player();
    script.click(kMenuX, kPlayY)
        .when("the question", top_is<gui::ContinueSavedGameScreen>())
        .click_on(middle_of<gui::ContinueSavedGameScreen>(
            [](gui::ContinueSavedGameScreen& question) { return &question.button(0); }));
    return script;
}

// A restored level waits for the player; the tutor then has a lesson.
InputScript& back_in_the_restored_hall(InputScript& script)
{
    script.when("the restored hall waiting", top_is<gui::GamePauseScreen>()).key(platform::VK_SPACE);
    return close_the_lesson(script, "the tutor's lesson on coming back");
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::vector<std::string> profile_names(const fs::path& file)
{
    testsupport::TempDir scratch;
    fs::copy_file(file, scratch.path() / "profiles.dat");
    std::vector<std::string> names;
    vantr::game::core::Profiles profiles;
    profiles.load(scratch.file("profiles.dat").c_str());
    for (unsigned i = 0; i < profiles.size(); ++i)
        names.push_back(profiles.at(i)->name());
    return names;
}

} // namespace

// A profiles file of Ann, Bob and Cleo with Bob's name length overwritten
// (3 as 0x50): the player is told which file was damaged, who was kept and
// how many were lost, and where the copy is; Ann and Cleo, whose records are
// whole, are read and kept, Ann is greeted, the damaged file is kept beside
// the new one, and her saved level and results are as they were.
TEST(DamagedFilesRuns, ADamagedPlayerInTheProfilesFileCostsThatPlayerAlone)
{
    ASSERT_TRUE(as_ann());
    const fs::path profiles = player_folder() / "saves" / "profiles.dat";
    {
        vantr::game::core::Profiles list;
        list.load(profiles.string().c_str());
        list.add(std::make_shared<vantr::game::core::Profile>("Bob"));
        list.add(std::make_shared<vantr::game::core::Profile>("Cleo"));
    } // saved here
    std::string damaged = testsupport::read_file(profiles);
    const std::size_t bob = damaged.find(std::string("\x03\0\0\0Bob", 7));
    ASSERT_NE(bob, std::string::npos);
    damaged[bob] = 0x50;
    testsupport::write_file(profiles, damaged);
    const std::map<std::string, std::string> before = saved_files(player_folder());
    auto copy = copy_with_player_files();
    const std::string demo = copy->file("profiles.dmo");

    auto told = std::make_shared<std::wstring>();
    const RecordedRun run = RecordedRun::record(a_greeted_visit(told), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(*told, notice_words(L"The list of players (profiles.dat) was damaged. Ann and Cleo were kept. One "
                                  L"player could not be read.",
                                  profiles.string() + ".bad"));
    ASSERT_EQ(run.screenshots.size(), 2u) << "the greeting, the question";
    EXPECT_TRUE(shows_colour(Screenshot(run.screenshots[0]), 392, 136, 632, 170, 0xFAEBBE)) << "Ann greeted";

    const auto expect_kept = [&](const fs::path& player) {
        std::map<std::string, std::string> after = saved_files(player);
        EXPECT_EQ(profile_names(player / "saves" / "profiles.dat"), (std::vector<std::string>{"Ann", "Cleo"}));
        EXPECT_TRUE(after["profiles.dat.bad"] == damaged) << "the damaged file kept as it was";
        for (const auto& [name, bytes] : before)
            if (name != "profiles.dat" && name != "stats.dat") {
                EXPECT_TRUE(after[name] == bytes) << name << " untouched";
            }
    };
    expect_kept(player_folder());
    expect_same_playback(*copy, run, demo);
    expect_kept(copy->user_data(player_folder_below_app_data()));
    const std::string log = testsupport::read_file(copy->file("game.log"));
    EXPECT_TRUE(contains(log, "damaged file '") && contains(log, "profiles.dat': ")) << log;
}

// Each file the game reads as it starts or greets the player (the
// painting board's picture), cut short: the game starts and
// greets Ann all the same, its log names the file and the copy it kept,
// the copy holds the damaged bytes, and every other file of hers is as it
// was (the profiles and statistics are written again at every end). Each
// file set aside is told to her first, in its own words, with the place of
// its copy.
TEST(DamagedFilesRuns, APlayersFileCutShortAtTheStartIsNamedAndKeptAndNothingElseIsLost)
{
    struct Case
    {
        const char* below_player;  // the damaged file
        const char* kept_as;       // the suffix of its copy
        // Where the cut falls: the configuration's inside its last value, so
        // that what is read holds every value of Ann's that draws.
        std::size_t (*cut_at)(const std::string& whole);
        const wchar_t* told;  // what the notice says of the file
    };
    const auto half = [](const std::string& whole) { return whole.size() / 2; };
    const auto last_value = [](const std::string& whole) { return whole.rfind('"'); };
    const std::vector<Case> cases = {
        {"saves/stats.dat", ".damaged", half,
         L"The game's statistics (stats.dat) were damaged. What could be read of them was kept; the rest starts "
         L"anew. Your players, rooms and results are as they were."},
        {"saves/results.bin", ".bad", half,
         L"The best results (results.bin) were damaged and could not be read, so every player's best results "
         L"start empty. Your players and their rooms are as they were."},
        {"config/config_user.cfg.xml", ".bad", last_value, kSettingsKept},
        // Capitals are written as codes; the picture is read as Ann logs in.
        {"Painter/%41nn/image.png", ".bad", half,
         L"Your painting on the board (image.png) was damaged, so the board starts empty."},
    };
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.below_player);
        ASSERT_TRUE(as_ann());
        const fs::path file = player_folder() / damage.below_player;
        const std::string whole = testsupport::read_file(file);
        ASSERT_GT(whole.size(), 8u);
        const std::string damaged = whole.substr(0, damage.cut_at(whole));
        testsupport::write_file(file, damaged);
        const std::map<std::string, std::string> before = saved_files(player_folder());
        auto copy = copy_with_player_files();
        const std::string demo = copy->file("start.dmo");

        const auto told = std::make_shared<std::wstring>();
        const RecordedRun run = RecordedRun::record(a_greeted_visit(told), demo);
        ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(*told, notice_words(damage.told, file.string() + damage.kept_as));
        ASSERT_FALSE(run.screenshots.empty());
        EXPECT_TRUE(shows_colour(Screenshot(run.screenshots[0]), 392, 136, 632, 170, 0xFAEBBE)) << "Ann greeted";

        const auto expect_kept = [&](const fs::path& player) {
            EXPECT_TRUE(testsupport::read_file(player / (std::string(damage.below_player) + damage.kept_as)) ==
                        damaged)
                << "the damaged file kept as it was";
            EXPECT_EQ(profile_names(player / "saves" / "profiles.dat"), std::vector<std::string>{"Ann"});
            std::map<std::string, std::string> after = saved_files(player);
            const std::string damaged_name = fs::path(damage.below_player).filename().string();
            for (const auto& [name, bytes] : before)
                if (name != damaged_name && name != "profiles.dat" && name != "stats.dat") {
                    EXPECT_TRUE(after[name] == bytes) << name << " untouched";
                }
        };
        expect_kept(player_folder());
        expect_same_playback(*copy, run, demo);
        expect_kept(copy->user_data(player_folder_below_app_data()));
        const std::string log = testsupport::read_file(copy->file("game.log"));
        const std::string name = fs::path(damage.below_player).filename().string();
        EXPECT_TRUE(contains(log, "damaged file '") && contains(log, name + "': ") &&
                    contains(log, name + damage.kept_as + "'"))
            << log;
    }
}

// A level's automatic save cut short, after a play of 1:37 that won 10
// points: the player is told that the save was damaged and where its copy
// is; the level starts anew instead of from it, its clock and score too
// (the 10 points taken back from her points, which counted them), the
// damaged save is kept as ".damaged", and the player's other files are as
// they were.
TEST(DamagedFilesRuns, ALevelsAutosaveCutShortIsKeptAsDamagedAndTheLevelStartsAnew)
{
    ASSERT_TRUE(as_ann());
    const int points_before = ann_won_ten_in_the_hall() - 10;
    ASSERT_GE(points_before, 0);
    const fs::path save = autosave_of(player_folder(), kHall);
    ASSERT_FALSE(save.empty());
    const std::string whole = testsupport::read_file(save);
    const std::string damaged = whole.substr(0, whole.size() / 2);
    testsupport::write_file(save, damaged);
    const std::map<std::string, std::string> before = saved_files(player_folder());
    auto copy = copy_with_player_files();
    const std::string demo = copy->file("autosave.dmo");

    auto paused = std::make_shared<bool>(false);
    auto play_time = std::make_shared<float>(-1.0f);
    auto told = std::make_shared<std::wstring>();
    auto panel = std::make_shared<std::pair<std::wstring, std::wstring>>();
    InputScript script = continue_the_saved_game();
    told_of_the_damage(script, told);
    the_hall_started_anew(script, play_time, panel, paused);
    // From its start, lesson and all.
    close_the_lesson(script, "the hall's first lesson again");
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(*told, hall_save_notice(save));
    EXPECT_FALSE(*paused) << "a restored level would wait for the player";
    EXPECT_LT(*play_time, 1.0f) << "the clock starts again";
    EXPECT_EQ(panel->first, L"00:00:00") << "not the earlier play's 00:01:37";
    EXPECT_EQ(panel->second, L"Score: 0") << "not the earlier play's 10";
    EXPECT_EQ(ann_points(player_folder()), points_before) << "the 10 points of the lost play taken back";

    const auto expect_kept = [&](const fs::path& player) {
        const fs::path level = autosave_of(player, kHall);
        ASSERT_FALSE(level.empty()) << "the level left again is saved again";
        EXPECT_TRUE(testsupport::read_file(level.string() + ".damaged") == damaged);
        std::map<std::string, std::string> after = saved_files(player);
        EXPECT_TRUE(after["results.bin"] == before.at("results.bin"));
        EXPECT_EQ(profile_names(player / "saves" / "profiles.dat"), std::vector<std::string>{"Ann"});
    };
    expect_kept(player_folder());
    expect_same_playback(*copy, run, demo);
    expect_kept(copy->user_data(player_folder_below_app_data()));
    const std::string log = testsupport::read_file(copy->file("game.log"));
    EXPECT_TRUE(contains(log, "damaged file '") && contains(log, std::string("level_") + kHall + "': ")) << log;
}

// A level save whose plane list holds a null plane record (its count
// raised to match), as a disk or an editor may leave it: read whole, it
// would make the level crash at its first scroll, at every continue. It is
// damaged: the player is told, the save kept as ".damaged", and the level
// starts anew and plays: scrolled at both edges and by the arrow keys,
// clicked, left.
TEST(DamagedFilesRuns, ALevelSaveWithANullPlaneIsKeptAsDamagedAndTheLevelStartsAnewAndPlays)
{
    ASSERT_TRUE(as_ann());
    const fs::path save = autosave_of(player_folder(), kHall);
    ASSERT_FALSE(save.empty());
    const std::string damaged = with_null_plane(testsupport::read_file(save));
    ASSERT_FALSE(damaged.empty());
    testsupport::write_file(save, damaged);
    auto copy = copy_with_player_files();
    const std::string demo = copy->file("null_plane.dmo");

    auto told = std::make_shared<std::wstring>();
    InputScript script = continue_the_saved_game();
    told_of_the_damage(script, told);
    close_the_lesson(script, "the hall's first lesson again")
        .when("the hall", level_running, 10)
        .move(2, 300)
        .pause(60)
        .move(1021, 300)
        .pause(60)
        .move(kRestX, kRestY)
        .press(platform::VK_LEFT)
        .pause(30)
        .key(platform::VK_LEFT)
        .press(platform::VK_RIGHT)
        .pause(30)
        .key(platform::VK_RIGHT)
        .click(512, 300)
        .move(kRestX, kRestY)
        .screenshot();
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(*told, hall_save_notice(save));

    const auto expect_kept = [&](const fs::path& player) {
        const fs::path level = autosave_of(player, kHall);
        ASSERT_FALSE(level.empty()) << "the level left again is saved again";
        EXPECT_TRUE(testsupport::read_file(level.string() + ".damaged") == damaged);
    };
    expect_kept(player_folder());
    expect_same_playback(*copy, run, demo);
    expect_kept(copy->user_data(player_folder_below_app_data()));
    const std::string log = testsupport::read_file(copy->file("game.log"));
    EXPECT_TRUE(contains(log, "damaged file '") && contains(log, std::string("level_") + kHall + "': ") &&
                contains(log, "The level save is damaged.")) << log;
}

// The hall's restart snapshot damaged: Ann restarts the hall from its
// panel and it starts afresh all the same, its clock at 0; she is told of
// the damage, the log names the snapshot's data, whose copy, kept beside
// her folder, outlasts the snapshot that the restarted hall takes; her
// results are as they were.
TEST(DamagedFilesRuns, ADamagedRestartSnapshotIsNamedAndKeptWhenTheLevelRestarts)
{
    ASSERT_TRUE(as_ann());
    const fs::path save = autosave_of(player_folder(), kHall);
    ASSERT_FALSE(save.empty());
    const std::string snapshot = std::string("restart_for_") + kHall;
    const fs::path data = save.parent_path() / snapshot / "player_data.dat";
    const std::string whole = testsupport::read_file(data);
    ASSERT_GT(whole.size(), 8u);
    const std::string damaged = whole.substr(0, whole.size() / 2);
    testsupport::write_file(data, damaged);
    const std::map<std::string, std::string> before = saved_files(player_folder());
    auto copy = copy_with_player_files();
    const std::string demo = copy->file("restart.dmo");

    InputScript script = continue_the_saved_game();
    back_in_the_restored_hall(script)
        .click_on([](vantr::game::GameApp& app) {
            gui::GameScreen* level = top_as<gui::GameScreen>(app);
            const vantr::math::Box2<int> box =
                level ? level->desktop().interface()->restart_button_rect() : vantr::math::Box2<int>{};
            return vantr::math::Point2<int>((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        })
        .when("the restart's question", settled<gui::ConfirmLevelRestartScreen>(), 10)
        .click_on(middle_of<gui::ConfirmLevelRestartScreen>(
            [](gui::ConfirmLevelRestartScreen& question) { return &question.ok_button(); }));
    auto told = std::make_shared<std::wstring>();
    auto clock = std::make_shared<std::wstring>();
    told_of_the_damage(script, told)
        .pause(5)
        .when("the restarted hall", closing_lessons_until(level_running), 10)
        .when("its clock",
              [clock](vantr::game::GameApp& app) {
                  *clock = top_as<gui::GameScreen>(app)->desktop().interface()->clock_text();
                  return true;
              },
              0)
        .move(kRestX, kRestY)
        .screenshot();
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(*told, hall_snapshot_notice(save.parent_path().string() + "." + snapshot + ".bad"));
    EXPECT_EQ(*clock, L"00:00:00") << "not the clock of the play restarted";

    const auto expect_kept = [&](const fs::path& player) {
        const fs::path level = autosave_of(player, kHall);
        ASSERT_FALSE(level.empty());
        EXPECT_TRUE(testsupport::read_file(level.parent_path().string() + "." + snapshot + ".bad") == damaged);
        EXPECT_TRUE(fs::exists(level.parent_path() / snapshot / "player_data.dat")) << "the restart's own snapshot";
        EXPECT_TRUE(saved_files(player)["results.bin"] == before.at("results.bin"));
        EXPECT_EQ(profile_names(player / "saves" / "profiles.dat"), std::vector<std::string>{"Ann"});
    };
    expect_kept(player_folder());
    expect_same_playback(*copy, run, demo);
    expect_kept(copy->user_data(player_folder_below_app_data()));
    const std::string log = testsupport::read_file(copy->file("game.log"));
    EXPECT_TRUE(contains(log, "damaged file '") && contains(log, "player_data.dat': ") &&
                contains(log, snapshot + ".bad'"))
        << log;
}

// The hall's save cut short after a play of 1:37 that won 10 points, and
// the snapshot taken as that play began damaged too: Ann is told of both,
// the snapshot's data is logged and kept beside her folder, and the hall
// starts afresh all the same: its clock and score at 0, the 10 points of
// the lost play taken back from her points.
TEST(DamagedFilesRuns, ALevelStartedAnewOverADamagedSnapshotStartsAfreshAllTheSame)
{
    ASSERT_TRUE(as_ann());
    const int points_before = ann_won_ten_in_the_hall() - 10;
    ASSERT_GE(points_before, 0);
    const fs::path save = autosave_of(player_folder(), kHall);
    ASSERT_FALSE(save.empty());
    const std::string whole_save = testsupport::read_file(save);
    testsupport::write_file(save, whole_save.substr(0, whole_save.size() / 2));
    const std::string snapshot = std::string("restart_for_") + kHall;
    const fs::path data = save.parent_path() / snapshot / "player_data.dat";
    const std::string whole = testsupport::read_file(data);
    ASSERT_GT(whole.size(), 8u);
    const std::string damaged = whole.substr(0, whole.size() / 2);
    testsupport::write_file(data, damaged);
    auto copy = copy_with_player_files();
    const std::string demo = copy->file("anew.dmo");

    auto told_save = std::make_shared<std::wstring>();
    auto told = std::make_shared<std::wstring>();
    auto play_time = std::make_shared<float>(-1.0f);
    auto panel = std::make_shared<std::pair<std::wstring, std::wstring>>();
    InputScript script = continue_the_saved_game();
    told_of_the_damage(script, told_save);
    told_of_the_damage(script, told);
    the_hall_started_anew(script, play_time, panel);
    close_the_lesson(script, "the hall's first lesson again");
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(*told_save, hall_save_notice(save));
    const fs::path kept = save.parent_path().string() + "." + snapshot + ".bad";
    EXPECT_EQ(*told, hall_snapshot_notice(kept));
    EXPECT_LT(*play_time, 1.0f) << "the clock starts again";
    EXPECT_EQ(panel->first, L"00:00:00") << "not the lost play's 00:01:37";
    EXPECT_EQ(panel->second, L"Score: 0") << "not the lost play's 10";
    EXPECT_EQ(ann_points(player_folder()), points_before) << "the 10 points of the lost play taken back";

    const auto expect_kept = [&](const fs::path& player) {
        const fs::path level = autosave_of(player, kHall);
        ASSERT_FALSE(level.empty()) << "the level left again is saved again";
        EXPECT_TRUE(testsupport::read_file(level.parent_path().string() + "." + snapshot + ".bad") == damaged);
        EXPECT_TRUE(fs::exists(level.parent_path() / snapshot / "player_data.dat")) << "the new start's snapshot";
    };
    expect_kept(player_folder());
    expect_same_playback(*copy, run, demo);
    expect_kept(copy->user_data(player_folder_below_app_data()));
    const std::string log = testsupport::read_file(copy->file("game.log"));
    EXPECT_TRUE(contains(log, "damaged file '") && contains(log, "player_data.dat': ") &&
                contains(log, snapshot + ".bad'"))
        << log;
}

// A game killed while it wrote a level's automatic save leaves the new
// save's temporary file cut short beside the previous save, which the
// rename had not yet replaced: the next start restores the previous one.
TEST(DamagedFilesRuns, AGameKilledWhileItSavedALevelRestoresThePreviousSave)
{
    ASSERT_TRUE(as_ann());
    const fs::path save = autosave_of(player_folder(), kHall);
    ASSERT_FALSE(save.empty());
    const std::string previous = testsupport::read_file(save);
    testsupport::write_file(save.string() + ".tmp", previous.substr(0, previous.size() / 3));
    auto copy = copy_with_player_files();
    const std::string demo = copy->file("killed.dmo");

    auto play_time = std::make_shared<float>(-1.0f);
    InputScript script = continue_the_saved_game();
    back_in_the_restored_hall(script)
        .when("the hall going on", running_at(play_time), 0)
        .move(kRestX, kRestY)
        .screenshot();
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_GE(*play_time, ann_in_the_hall().play_time) << "the clock going on from where Ann left it";

    const auto saved = [](const fs::path& player) {
        const fs::path level = autosave_of(player, kHall);
        EXPECT_FALSE(level.empty());
        EXPECT_FALSE(fs::exists(level.string() + ".damaged"));
        EXPECT_FALSE(fs::exists(level.string() + ".tmp")) << "the next save writes over what the kill left";
        return level.empty() ? std::string() : testsupport::read_file(level);
    };
    const std::string recorded = saved(player_folder());
    expect_same_playback(*copy, run, demo);
    EXPECT_TRUE(saved(copy->user_data(player_folder_below_app_data())) == recorded);
}

// A damaged archive is refused whole, naming itself and its fault: the game
// has no data left to start with, says so and ends, the player's files as
// they were.
TEST(DamagedFilesRuns, ADamagedArchiveEndsTheStartNamingItAndItsFault)
{
    ASSERT_TRUE(as_ann());
    const std::map<std::string, std::string> before = saved_files(player_folder());
    const std::string archive = demo_archive();
    ASSERT_GT(archive.size(), 1000u);
    const std::size_t size_at = first_entry_size_offset(archive);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"cut at the end", archive.substr(0, archive.size() - 100), "beyond the end of the file"},
        {"cut in its directory", archive.substr(0, 200), "cut off by the end of the file"},
        {"a byte of its magic changed", with_byte_flipped(archive, 1), "the file is not an archive (wrong magic)"},
        {"an entry's size grown", with_byte_flipped(archive, size_at + 2), "beyond the end of the file"},
        {"an entry's size shrunk", with_byte_flipped(archive, size_at), "short of the end of the file"},
        {"missing", "", "The archive \"main.pak\" is not in "},
    };
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.what);
        auto copy = copy_with_player_files();
        if (damage.bytes.empty())
            fs::remove(copy->file("main.pak"));
        else
            give_archive(*copy, damage.bytes);
        EXPECT_EQ(copy->run(""), kFailedStart);
        const std::string output = testsupport::read_file(copy->output());
        EXPECT_TRUE(contains(output, "main.pak") && contains(output, damage.fault)) << output;
        EXPECT_TRUE(saved_files(copy->user_data(player_folder_below_app_data())) == before);
    }
}

// A data file gone from the archive ends the game naming it, as a missing
// data file always has: one the start needs ends the start; the hall's
// level file, met when Ann continues her saved hall, ends the game at the
// level, her save left whole, and the archive whole again, the same
// recording plays back to its end from that save.
TEST(DamagedFilesRuns, AMissingDataFileIsNamedAndEndsTheGameWithTheSavesKept)
{
    ASSERT_TRUE(as_ann());
    const std::map<std::string, std::string> before = saved_files(player_folder());
    const fs::path below = player_folder_below_app_data();
    {
        SCOPED_TRACE("the loading screen's picture");
        auto copy = copy_with_player_files();
        give_archive(*copy, demo_archive_without("images/init/loading_back.jpg"));
        EXPECT_EQ(copy->run(""), kFailedStart);
        const std::string output = testsupport::read_file(copy->output());
        EXPECT_TRUE(contains(output, "Failed to load image: data/images/init/loading_back")) << output;
        EXPECT_TRUE(saved_files(copy->user_data(below)) == before);
    }
    auto copy = copy_with_player_files();
    const std::string demo = copy->file("continue.dmo");
    InputScript script = continue_the_saved_game();
    back_in_the_restored_hall(script).move(kRestX, kRestY).screenshot();
    leave_the_level(script).when("the menu", top_is<gui::MainMenuScreen>());
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure;

    give_archive(*copy, demo_archive_without("logic/levels/hall.xml"));
    EXPECT_EQ(copy->run("-play -fastforward -demofile='" + demo + "'"), kFailedStart);
    const std::string output = testsupport::read_file(copy->output());
    EXPECT_TRUE(contains(output, "Could not open: data/logic/levels/hall.xml")) << output;
    EXPECT_FALSE(contains(output, "damaged file")) << output;
    std::map<std::string, std::string> after = saved_files(copy->user_data(below));
    for (const char* kept : {"results.bin", "profiles.dat"})
        EXPECT_TRUE(after[kept] == before.at(kept)) << kept;
    const std::string hall = autosave_of(player_folder(), kHall).lexically_relative(player_folder() / "saves").string();
    EXPECT_TRUE(after[hall] == before.at(hall)) << "the hall's save left whole";
    EXPECT_EQ(after.count(hall + ".damaged"), 0u);

    give_archive(*copy, demo_archive());
    expect_same_playback(*copy, run, demo);
}

// The player's own configuration with a switch that is no boolean and a
// volume that is no number: the game starts all the same, says in its log
// which keys of which file it reset, keeps the file as it was as ".bad",
// tells the player so, and writes the file back with their defaults; the
// recording plays back to the same end.
TEST(DamagedFilesRuns, AUserConfigurationValueOfTheWrongTypeIsResetAndNamed)
{
    ASSERT_TRUE(as_ann());
    const fs::path config = player_folder() / "config" / "config_user.cfg.xml";
    {
        vantr::lumora::ConfigDocument edited;
        ASSERT_TRUE(edited.load(config.string()));
        edited.set_string("screen/@acceleration_3d", "maybe");
        edited.set_string("sound/@volume", "loud");
        ASSERT_TRUE(edited.save(config.string()));
    }
    const std::string edited = testsupport::read_file(config);
    auto copy = copy_with_player_files();
    const std::string demo = copy->file("config.dmo");
    auto told = std::make_shared<std::wstring>();
    const RecordedRun run = RecordedRun::record(a_greeted_visit(told), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(*told, notice_words(kSettingsKept, config.string() + ".bad"));
    EXPECT_TRUE(testsupport::read_file(config.string() + ".bad") == edited) << "the file as the player left it";

    const auto expect_reset = [](const fs::path& file) {
        vantr::lumora::ConfigDocument written;
        ASSERT_TRUE(written.load(file.string()));
        EXPECT_TRUE(written.get_bool("screen/@acceleration_3d", false)) << "the default: 3D where it works";
        EXPECT_EQ(written.get_int("sound/@volume", -1), 30);
        EXPECT_FALSE(written.get_bool("screen/@full_screen", true)) << "the player's own value kept";
    };
    expect_reset(config);
    expect_same_playback(*copy, run, demo);
    const fs::path copied = copy->user_data(player_folder_below_app_data()) / "config" / "config_user.cfg.xml";
    expect_reset(copied);
    const std::string log = testsupport::read_file(copy->file("game.log"));
    for (const char* key : {"screen/@acceleration_3d", "sound/@volume"})
        EXPECT_TRUE(contains(log, "config_user.cfg.xml': key '" + std::string(key) + "'")) << key << "\n" << log;
}
