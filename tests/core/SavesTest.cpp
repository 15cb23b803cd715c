#include "SessionKit.h"

#include "core/AutosaveFolders.h"
#include "core/CampaignGraph.h"
#include "core/CampaignProgressBase.h"
#include "core/GameScoreResult.h"
#include "core/LevelAutosave.h"
#include "core/LevelLocation.h"
#include "core/Profiles.h"
#include "core/RestartSnapshot.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "core/StatsFile.h"
#include "logic/CommonSkinFixture.h"
#include "logic/GameAction.h"
#include "logic/ScoreEvent.h"
#include "logic/TestLevel.h"
#include "platform/files/FileFaults.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

using namespace vantr::game::core;
using vantr::InternedString;

namespace {

// Runs `save` with a failing disk at every step in turn until it runs
// through. After each step `path` holds either `before` or, when the stream
// wrote its data again after the failure, the content of a save that ran
// through; never a part of either, and no temporary file is left.
template <class Save>
void fail_every_step(const std::string& path, Save save)
{
    const std::string before = testsupport::read_file(path);
    std::vector<std::string> results;
    for (int step = 0;; ++step) {
        ASSERT_LT(step, 200);
        platform::FileFaults faults(step);
        try {
            save();
        } catch (const std::exception&) {
        }
        if (!faults.triggered())
            break;
        results.push_back(testsupport::read_file(path));
        ASSERT_FALSE(std::filesystem::exists(path + ".tmp")) << "failed at step " << step;
        testsupport::write_file(path, before);
    }
    const std::string after = testsupport::read_file(path);
    ASSERT_FALSE(results.empty());
    for (std::size_t step = 0; step < results.size(); ++step)
        EXPECT_TRUE(results[step] == before || results[step] == after) << "failed at step " << step;
    EXPECT_EQ(results.front(), before);
}

// The path as the tests' own file functions take it: the file layer
// accepts "\" too.
std::string native(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The files directly in a folder, by name, with their bytes.
std::map<std::string, std::string> files_in(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = testsupport::read_file(entry.path());
    return files;
}

// A creator for the level's game read back from its save.
struct RestoringCreator : logic_test::TestGameCreator
{
    explicit RestoringCreator(const logic_test::TestLevel& level)
    {
        catalogue = level.creator.catalogue;
        this->level = level.creator.level;
    }
};

class SavesTest : public ::testing::Test
{
protected:
    SavesTest()
    {
        profiles.load((folder.path + "saves\\profiles.dat").c_str());
        GameAction loaded(57);
        session->packets_sender().send(loaded);
        profiles.add(ann);
        session->set_current_profile(ann);
        player = ann->property<CampaignPlayer>();
    }

    std::string user_file(const std::string& name) const { return folder.path + "saves/" + name; }

    using GameAction = vantr::game::logic::GameAction;

    const core_test::DemoLevels levels;
    core_test::NumberedGuids guids;
    logic_test::CommonSkin skin{R"(<game score_initial="100"><fouls type="score" value="50"/></game>)"};
    core_test::UserFolder folder;
    Profiles profiles;
    std::unique_ptr<SingleSession> session = std::make_unique<SingleSession>(&profiles, folder.path);
    std::shared_ptr<Profile> ann = std::make_shared<Profile>("Ann");
    std::shared_ptr<CampaignPlayer> player;
};

} // namespace

TEST_F(SavesTest, StatisticsFileIsReadAndWrittenBackUnchanged)
{
    const std::string bytes = core_test::fixture("stats.hex");
    testsupport::write_file(user_file("stats.dat"), bytes);
    StatsFile::load(*session);
    EXPECT_TRUE(session->stats().played);
    EXPECT_EQ(session->stats().entries[0].text, "ab");
    EXPECT_EQ(session->stats().level_time(), 12.5f);
    EXPECT_EQ(session->stats().points_at_start, 300);
    ASSERT_EQ(session->level_stats().size(), 1u);
    EXPECT_EQ(session->level_stats().at("1;0"), LevelProgressRecord());
    std::filesystem::remove(user_file("stats.dat"));
    StatsFile::save(*session);
    EXPECT_EQ(testsupport::read_file(user_file("stats.dat")), bytes);
}

TEST_F(SavesTest, AFirstRunWritesAnEmptyRecordAndADamagedFileIsKeptAside)
{
    StatsFile::load(*session);  // no file: nothing happens
    StatsFile::save(*session);
    const std::string empty = testsupport::read_file(user_file("stats.dat"));
    EXPECT_EQ(empty.size(), 21u + 2 + LevelProgressRecord::kLeastStreamBytes + 4);

    const std::string whole = core_test::fixture("stats.hex");
    const std::string cut = whole.substr(0, whole.size() - 10);  // inside the keyed record
    testsupport::write_file(user_file("stats.dat"), cut);
    testsupport::ProcessLog log;
    StatsFile::load(*session);
    EXPECT_EQ(session->stats().points_at_start, 300);  // read before the damage
    EXPECT_TRUE(session->level_stats().empty());
    EXPECT_EQ(testsupport::read_file(user_file("stats.dat.damaged")), cut);
    EXPECT_EQ(log.count("damaged file '" + folder.path + "saves\\stats.dat'"), 1u) << log.added();
}

// A write failing at any step keeps the previous file, for each player file.

TEST_F(SavesTest, StatisticsFileSurvivesAFailingDisk)
{
    StatsFile::save(*session);
    fail_every_step(user_file("stats.dat"), [&] { StatsFile::save(*session); });
}

TEST_F(SavesTest, ProfilesFileSurvivesAFailingDisk)
{
    player->add_chosen_answer("q/intro-0");
    fail_every_step(user_file("profiles.dat"), [&] { profiles.save(); });
    Profiles reread;
    reread.load(user_file("profiles.dat").c_str());
    EXPECT_EQ(reread.find("Ann")->property<CampaignPlayer>()->chosen_answers().size(), 1u);
}

TEST_F(SavesTest, ResultsFileSurvivesAFailingDisk)
{
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(10)));
    const std::string before = testsupport::read_file(user_file("results.bin"));
    ResultsManager& results = session->results_manager();
    results.add_level_result(std::make_shared<ScoreLevelResult>("Ann", "0;0", 5));
    testsupport::write_file(user_file("results.bin"), before);
    fail_every_step(user_file("results.bin"), [&] { results.save(); });
}

TEST_F(SavesTest, AutomaticSaveSurvivesAFailingDisk)
{
    logic_test::TestLevel level;
    level.place("cup", {100, 100});
    level.start();
    const LevelLocation location{InternedString(std::string("0;0")), "data/logic/levels/hall", "hall"};
    ASSERT_TRUE(LevelAutosave::write(*session, location, level.game));
    fail_every_step(native(session->autosave_path(location.id)), [&] {
        if (!LevelAutosave::write(*session, location, level.game))
            throw std::runtime_error("not saved");
    });
}

TEST_F(SavesTest, ALevelContinuesFromItsAutomaticSaveOnce)
{
    logic_test::TestLevel level;
    level.place("cup", {100, 100});
    level.place("key", {300, 200});
    level.start();
    const LevelLocation location{InternedString(std::string("0;2")), "data/logic/levels/study", "study"};
    ASSERT_TRUE(LevelAutosave::write(*session, location, level.game));
    EXPECT_TRUE(session->autosave_exists(location.id));

    RestoringCreator creator(level);
    vantr::game::logic::Game restored;
    ASSERT_TRUE(LevelAutosave::read(*session, location, restored, creator));
    EXPECT_EQ(restored.objs().size(), level.game.objs().size());
    // The level screen uses the save up at a start; reading leaves it.
    EXPECT_TRUE(session->autosave_exists(location.id));
    session->remove_autosave(location.id);
    EXPECT_FALSE(LevelAutosave::read(*session, location, restored, creator));
}

TEST_F(SavesTest, AnAutomaticSaveThatCannotBeReadLeavesTheLevelAsItWas)
{
    const LevelLocation location{InternedString(std::string("0;2")), "data/logic/levels/study", "study"};
    const std::string path = native(session->autosave_path(location.id));
    logic_test::TestLevel level;
    level.start();
    ASSERT_TRUE(LevelAutosave::write(*session, location, level.game));
    const std::string whole = testsupport::read_file(path);
    // Cut inside the game; a level id that names no level; a whole save of
    // another level under this level's name.
    std::string wrong_id = whole;
    wrong_id.replace(wrong_id.find("0;2"), 3, "../");
    std::string other_level = whole;
    other_level.replace(other_level.find("0;2"), 3, "0;3");
    for (const std::string& bytes : {whole.substr(0, whole.size() - 20), wrong_id, other_level}) {
        testsupport::write_file(path, bytes);
        RestoringCreator creator(level);
        vantr::game::logic::Game restored;
        std::optional<vantr::lumora::DamagedFile> damage;
        EXPECT_FALSE(LevelAutosave::read(*session, location, restored, creator, &damage));
        EXPECT_TRUE(restored.objs().empty());
        EXPECT_EQ(testsupport::read_file(path + ".damaged"), bytes);
        // What the player is told: the save and where its copy is.
        ASSERT_TRUE(damage);
        EXPECT_EQ(damage->kind, LevelAutosave::kDamagedKind);
        EXPECT_EQ(native(damage->path), path);
        EXPECT_EQ(native(damage->copy), path + ".damaged");
    }
    // No save, nothing damaged.
    session->remove_autosave(location.id);
    RestoringCreator creator(level);
    vantr::game::logic::Game restored;
    std::optional<vantr::lumora::DamagedFile> damage;
    EXPECT_FALSE(LevelAutosave::read(*session, location, restored, creator, &damage));
    EXPECT_FALSE(damage);
}

// The level's data is read before the saved state: without it the save is
// not at fault, and it waits whole for a start that has the data again.
TEST_F(SavesTest, AnAutomaticSaveOfALevelWhoseDataCannotBeReadIsLeftForALaterStart)
{
    const LevelLocation location{InternedString(std::string("0;2")), "data/logic/levels/study", "study"};
    const std::string path = native(session->autosave_path(location.id));
    logic_test::TestLevel level;
    level.place("cup", {100, 100});
    level.start();
    ASSERT_TRUE(LevelAutosave::write(*session, location, level.game));
    const std::string saved = testsupport::read_file(path);

    RestoringCreator without_data(level);
    without_data.level = level.creator.level + "_gone";
    vantr::game::logic::Game restored;
    try {
        LevelAutosave::read(*session, location, restored, without_data);
        ADD_FAILURE() << "the data's error comes through";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(without_data.level), std::string::npos) << error.what();
    }
    EXPECT_TRUE(restored.objs().empty());
    EXPECT_EQ(testsupport::read_file(path), saved);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));

    RestoringCreator creator(level);
    ASSERT_TRUE(LevelAutosave::read(*session, location, restored, creator));
    EXPECT_EQ(restored.objs().size(), level.game.objs().size());
}

TEST_F(SavesTest, ARestartSnapshotPutBackRestoresTheFilesAndResultsOfItsMoment)
{
    const InternedString level(std::string("0;1"));
    const std::string own = native(session->player_autosave_folder());
    testsupport::write_file(own + "/level_0;0", "A");
    testsupport::write_file(own + "/level_1;0", "B");
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(10)));
    player->add_chosen_answer("q/intro-0");
    ASSERT_TRUE(RestartSnapshot::take(*session, level));

    // Taken again: the snapshot holds the latest copies only.
    testsupport::write_file(own + "/level_0;0", "A, later");
    testsupport::write_file(own + "/level_0;2", "C");
    std::filesystem::remove(own + "/level_1;0");
    player->add_chosen_answer("q/intro-1");
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(20)));
    ASSERT_TRUE(RestartSnapshot::take(*session, level));
    const std::map<std::string, std::string> at_start{{"level_0;0", "A, later"}, {"level_0;2", "C"}};
    const std::string results_at_start = testsupport::read_file(user_file("results.bin"));

    testsupport::write_file(own + "/level_0;2", "C, later");
    testsupport::write_file(own + "/level_1;1", "D");
    player->add_chosen_answer("q/intro-2");
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(30)));
    ASSERT_TRUE(RestartSnapshot::put_back(*session, level));
    EXPECT_EQ(files_in(own), at_start);
    EXPECT_EQ(player->chosen_answers(), (std::set<std::string>{"q/intro-0", "q/intro-1"}));
    EXPECT_EQ(testsupport::read_file(user_file("results.bin")), results_at_start);
    EXPECT_EQ(session->best_results(10).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(native(session->restart_folder(level))));
    EXPECT_EQ(player->progress()->campaign(), session->campaign());  // bound again

    // Nothing left to put back: nothing changes, not even the results.
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(40)));
    EXPECT_FALSE(RestartSnapshot::put_back(*session, level));
    EXPECT_EQ(session->best_results(10).size(), 3u);
}

// The results file is every player's: a put-back gives the player's own
// rows back as they were at the snapshot and leaves those of a player who
// played in between as they are. A level whose table was empty then, and
// filled since, stays as it is: the level screen fills an empty table with
// the default rows first, whose names a player may bear.
TEST_F(SavesTest, APutBackLeavesTheResultsOfAnotherPlayerWhoPlayedSince)
{
    const InternedString level(std::string("0;1"));
    ResultsManager& results = session->results_manager();
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(300)));
    results.add_level_result(std::make_shared<ScoreLevelResult>("Ann", "0;1", 50));
    ASSERT_TRUE(RestartSnapshot::take(*session, level));
    session->reset_current_profile();

    const auto bob = std::make_shared<Profile>("Bob");
    profiles.add(bob);
    session->set_current_profile(bob);
    session->add_result(ResultEntry("Bob", std::make_shared<GameScoreResult>(300)));
    results.add_level_result(std::make_shared<ScoreLevelResult>("Bob", "0;1", 70));
    results.add_level_result(std::make_shared<ScoreLevelResult>("Bob", "1;0", 80));
    session->set_current_profile(ann);
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(500)));
    results.add_level_result(std::make_shared<ScoreLevelResult>("Ann", "0;1", 90));
    results.add_level_result(std::make_shared<ScoreLevelResult>("Ann", "1;1", 60));

    ASSERT_TRUE(RestartSnapshot::put_back(*session, level));
    const auto rows = [&] {
        std::vector<std::pair<std::string, int>> named;
        for (const ResultEntry& row : session->best_results(10))
            named.emplace_back(row.name, dynamic_cast<const GameScoreResult&>(*row.result).score());
        return named;
    };
    const auto scores = [&](const char* id) {
        std::vector<std::pair<std::string, int>> named;
        for (const auto& result : results.level_results(InternedString(std::string(id)), 10))
            named.emplace_back(result->player_name().c_str(), result->score());
        return named;
    };
    using Rows = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(rows(), (Rows{{"Ann", 300}, {"Bob", 300}})) << "Ann's row, the same then, left where it is";
    EXPECT_EQ(scores("0;1"), (Rows{{"Bob", 70}, {"Ann", 50}}));
    EXPECT_EQ(scores("1;0"), (Rows{{"Bob", 80}}));
    EXPECT_EQ(scores("1;1"), (Rows{{"Ann", 60}}));
    // As the file holds them, for the next start.
    ASSERT_TRUE(results.reload());
    EXPECT_EQ(rows(), (Rows{{"Ann", 300}, {"Bob", 300}}));
    EXPECT_EQ(scores("0;1"), (Rows{{"Bob", 70}, {"Ann", 50}}));
}

// What a level whose save could not be used goes back to: the level's
// record as the snapshot holds it, whatever was played and won since.
TEST_F(SavesTest, ASnapshotGivesTheLevelsRecordAsItWasTaken)
{
    const InternedString level(std::string("0;1"));
    EXPECT_FALSE(RestartSnapshot::level_record(*session, level)) << "no snapshot yet";
    CampaignProgressBase& progress = *player->progress();
    progress.enter_level(level);
    progress.add_time(30.0f);
    progress.inc_score(5, vantr::game::logic::take_coins);
    ASSERT_TRUE(RestartSnapshot::take(*session, level));
    progress.add_time(67.0f);
    progress.inc_score(10, vantr::game::logic::take_coins);

    const std::optional<CampaignLevelRecord> at_start = RestartSnapshot::level_record(*session, level);
    ASSERT_TRUE(at_start);
    EXPECT_EQ(at_start->time, 30.0f);
    EXPECT_EQ(at_start->score, 5);
    EXPECT_EQ(progress.level_record(level).score, 15) << "the player's own record as it is";

    // Damaged: logged, kept beside the player's folder and told, and the
    // level starts as one never played.
    const std::string data = native(session->restart_folder(level)) + "/player_data.dat";
    const std::string cut = testsupport::read_file(data).substr(0, 100);
    testsupport::write_file(data, cut);
    std::optional<vantr::lumora::DamagedFile> damage;
    const testsupport::ProcessLog log;
    EXPECT_EQ(RestartSnapshot::level_record(*session, level, &damage), CampaignLevelRecord());
    const std::string kept = native(session->player_autosave_folder()) + ".restart_for_0;1.bad";
    EXPECT_EQ(testsupport::read_file(kept), cut);
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->kind, RestartSnapshot::kDamagedKind);
    EXPECT_EQ(native(damage->path), data);
    EXPECT_EQ(native(damage->copy), kept);
    EXPECT_EQ(log.count("damaged file '"), 1u) << log.added();
}

// A damaged snapshot puts nothing of the player back, but the play it
// would have undone is lost all the same: the level's clock and score go
// back to a level never played, the points it won taken back.
TEST_F(SavesTest, ADamagedSnapshotLeavesThePlayerWholeButTheLevelsPlay)
{
    const InternedString level(std::string("0;1"));
    CampaignProgressBase& progress = *player->progress();
    progress.enter_level(level);
    const int points = progress.score(vantr::game::logic::bonus_good_clicks);
    player->add_chosen_answer("q/intro-0");
    ASSERT_TRUE(RestartSnapshot::take(*session, level));
    const std::string data = native(session->restart_folder(level)) + "/player_data.dat";
    const std::string cut = testsupport::read_file(data).substr(0, 100);
    testsupport::write_file(data, cut);
    player->add_chosen_answer("q/intro-1");
    progress.add_time(67.0f);
    progress.inc_score(10, vantr::game::logic::take_coins);
    std::optional<vantr::lumora::DamagedFile> damage;
    EXPECT_FALSE(RestartSnapshot::put_back(*session, level, &damage));
    EXPECT_EQ(player->chosen_answers().size(), 2u);
    EXPECT_EQ(progress.level_record(level), CampaignLevelRecord());
    EXPECT_EQ(progress.score(vantr::game::logic::bonus_good_clicks), points);
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->kind, RestartSnapshot::kDamagedKind);
    // Kept beside the player's folder: the level starting again takes the
    // next snapshot, which replaces the snapshot's folder and its contents.
    const std::string kept = native(session->player_autosave_folder()) + ".restart_for_0;1.bad";
    EXPECT_EQ(testsupport::read_file(kept), cut);
    ASSERT_TRUE(RestartSnapshot::take(*session, level));
    EXPECT_EQ(testsupport::read_file(kept), cut);

    // It goes with the player's folder, and only with it.
    const std::string others =
        native(session->autosave_root()) + "/FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.restart_for_0;1.bad";
    testsupport::write_file(others, "another player's");
    session->remove_player_autosaves();
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(native(session->player_autosave_folder())));
    EXPECT_EQ(testsupport::read_file(others), "another player's");
}

// The snapshot's copy of the results damaged: the player is put back, the
// results stay as they are, and the copy is logged, kept beside the
// player's folder and told.
TEST_F(SavesTest, ADamagedResultsCopyIsKeptAndLeavesTheResultsAsTheyAre)
{
    const InternedString level(std::string("0;1"));
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(10)));
    player->add_chosen_answer("q/intro-0");
    ASSERT_TRUE(RestartSnapshot::take(*session, level));
    const std::string copy = native(session->restart_folder(level)) + "/results.bin";
    const std::string cut = testsupport::read_file(copy).substr(0, 40);
    testsupport::write_file(copy, cut);
    player->add_chosen_answer("q/intro-1");
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(20)));
    const std::string results = testsupport::read_file(user_file("results.bin"));

    std::optional<vantr::lumora::DamagedFile> damage;
    const testsupport::ProcessLog log;
    EXPECT_TRUE(RestartSnapshot::put_back(*session, level, &damage));
    EXPECT_EQ(player->chosen_answers(), (std::set<std::string>{"q/intro-0"}));
    EXPECT_EQ(testsupport::read_file(user_file("results.bin")), results);
    EXPECT_EQ(session->best_results(10).size(), 2u);
    const std::string kept = native(session->player_autosave_folder()) + ".restart_for_0;1.results.bin.bad";
    EXPECT_EQ(testsupport::read_file(kept), cut);
    EXPECT_FALSE(std::filesystem::exists(native(session->restart_folder(level))));
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->kind, RestartSnapshot::kDamagedKind);
    EXPECT_EQ(native(damage->copy), kept);
    EXPECT_EQ(log.count("damaged file '"), 1u) << log.added();
    EXPECT_EQ(log.count("results.bin.bad'"), 1u) << log.added();
}

// Level ids may hold letters: ids that differ in letter case alone have a
// save each, though the file layer finds a missing name under any letter
// case; the ids of stored saves keep their files' names.
TEST_F(SavesTest, LevelIdsDifferingInLetterCaseHaveASaveEach)
{
    const std::string own = native(session->player_autosave_folder());
    for (const char* id : {"0;1", "l_3", "cellar-2"}) {
        const InternedString level{std::string(id)};
        EXPECT_EQ(native(session->autosave_path(level)), own + "/level_" + id);
        EXPECT_EQ(native(session->restart_folder(level)), own + "/restart_for_" + id);
    }
    const InternedString small(std::string("l_3"));
    const InternedString capital(std::string("L_3"));
    testsupport::write_file(native(session->autosave_path(capital)), "L_3's");
    EXPECT_FALSE(session->autosave_exists(small));
    session->remove_autosave(small);
    EXPECT_TRUE(session->autosave_exists(capital));
    testsupport::write_file(native(session->autosave_path(small)), "l_3's");
    EXPECT_EQ(testsupport::read_file(native(session->autosave_path(capital))), "L_3's");
    EXPECT_NE(native(session->restart_folder(small)), native(session->restart_folder(capital)));
}

// Files of a level id holding capitals, written before such ids were
// encoded, named by the id as it stands: each is given its name now, a
// newer file of that name kept; the small-letter id, which the file layer
// would find them for, never takes them, nor a file it finds only by a
// name of another letter case.
TEST_F(SavesTest, FilesNamedByALevelIdAsItStandsAreGivenTheirNamesNow)
{
    const std::string own = native(session->player_autosave_folder());
    const InternedString capital(std::string("Hall"));
    const InternedString small(std::string("hall"));
    testsupport::write_file(own + "/level_Hall", "Hall's save");
    testsupport::write_file(own + "/level_Hall.damaged", "Hall's damaged save");
    testsupport::write_file(own + "/restart_for_Hall/player_data.dat", "Hall's snapshot");
    testsupport::write_file(own + ".restart_for_Hall.bad", "Hall's damaged snapshot");
    testsupport::write_file(own + "/level_0;1", "the hall's");

    EXPECT_FALSE(session->autosave_exists(small));
    EXPECT_EQ(native(session->autosave_path(capital)), own + "/level_%48all");
    EXPECT_EQ(testsupport::read_file(own + "/level_%48all"), "Hall's save");
    EXPECT_EQ(testsupport::read_file(own + "/level_%48all.damaged"), "Hall's damaged save");
    EXPECT_EQ(testsupport::read_file(native(session->restart_folder(capital)) + "/player_data.dat"), "Hall's snapshot");
    const AutosaveFolders folders(folder.path);
    EXPECT_EQ(native(folders.damaged_snapshot_path(player.get(), capital)), own + ".restart_for_%48all.bad");
    EXPECT_EQ(testsupport::read_file(own + ".restart_for_%48all.bad"), "Hall's damaged snapshot");
    EXPECT_EQ(testsupport::read_file(own + "/level_0;1"), "the hall's");
    for (const char* earlier : {"/level_Hall", "/level_Hall.damaged", "/restart_for_Hall", ".restart_for_Hall.bad"})
        EXPECT_FALSE(std::filesystem::exists(own + earlier)) << earlier;

    // Named as before beside a newer save of its level: kept beside it.
    testsupport::write_file(own + "/level_Hall", "Hall's earlier save");
    EXPECT_TRUE(session->autosave_exists(capital));
    EXPECT_EQ(testsupport::read_file(own + "/level_%48all"), "Hall's save");
    EXPECT_EQ(testsupport::read_file(own + "/level_%48all.earlier"), "Hall's earlier save");

    // Found only by a name of another letter case: another level's file.
    testsupport::write_file(own + "/LEVEL_hall", "not the hall's");
    const testsupport::ProcessLog log;
    EXPECT_EQ(session->autosave_path(small), "");
    EXPECT_FALSE(session->autosave_exists(small));
    session->remove_autosave(small);
    EXPECT_EQ(testsupport::read_file(own + "/LEVEL_hall"), "not the hall's");
    EXPECT_GE(log.count("would be found as another level's file"), 1u) << log.added();
}

TEST_F(SavesTest, NobodyLoggedInTakesAndPutsBackNothing)
{
    const InternedString level(std::string("0;1"));
    const std::string own = native(session->player_autosave_folder());
    testsupport::write_file(own + "/level_0;0", "A");
    ASSERT_TRUE(RestartSnapshot::take(*session, level));
    const std::string restart = native(session->restart_folder(level));
    session->reset_current_profile();
    testsupport::ProcessLog log;
    EXPECT_FALSE(RestartSnapshot::take(*session, level));
    EXPECT_FALSE(RestartSnapshot::put_back(*session, level));
    session->remove_player_autosaves();
    EXPECT_TRUE(std::filesystem::exists(restart + "/player_data.dat"));
    EXPECT_EQ(files_in(own).size(), 1u);
}

TEST_F(SavesTest, ASnapshotWithoutItsResultsCopyPutsBackThePlayerAndKeepsTheResults)
{
    const InternedString level(std::string("0;1"));
    player->add_chosen_answer("q/intro-0");
    ASSERT_TRUE(RestartSnapshot::take(*session, level));
    std::filesystem::remove(native(session->restart_folder(level)) + "/results.bin");
    player->add_chosen_answer("q/intro-1");
    session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(10)));
    const std::string results = testsupport::read_file(user_file("results.bin"));
    testsupport::ProcessLog log;
    EXPECT_TRUE(RestartSnapshot::put_back(*session, level));
    EXPECT_EQ(player->chosen_answers(), (std::set<std::string>{"q/intro-0"}));
    EXPECT_EQ(testsupport::read_file(user_file("results.bin")), results);
    EXPECT_EQ(session->best_results(10).size(), 1u);
    // Checked before the copy and again before its deletion.
    EXPECT_EQ(log.count("EXPECT: File::exists(results_for_restart_path)"), 2u) << log.added();
}

TEST_F(SavesTest, APutBackOnAFailingDiskLeavesEveryFileWholeAsItWasOrAsInTheSnapshot)
{
    const InternedString level(std::string("0;1"));
    const std::string own = native(session->player_autosave_folder());
    const std::string results = user_file("results.bin");
    for (int step = 0;; ++step) {
        ASSERT_LT(step, 200);
        testsupport::write_file(own + "/level_0;0", "A");
        session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(10)));
        const std::string results_then = testsupport::read_file(results);
        ASSERT_TRUE(RestartSnapshot::take(*session, level));
        testsupport::write_file(own + "/level_0;0", "A, later");
        session->add_result(ResultEntry("Ann", std::make_shared<GameScoreResult>(20)));
        const std::string results_now = testsupport::read_file(results);

        platform::FileFaults faults(step);
        RestartSnapshot::put_back(*session, level);
        if (!faults.triggered())
            break;
        const std::string level_file = testsupport::read_file(own + "/level_0;0");
        EXPECT_TRUE(level_file == "A" || level_file == "A, later") << "failed at step " << step;
        const std::string results_after = testsupport::read_file(results);
        EXPECT_TRUE(results_after == results_then || results_after == results_now) << "failed at step " << step;
        // The snapshot's own files stay out of the player folder, so that
        // the next snapshot does not take them for the player's.
        for (const char* own_file : {"player_data.dat", "results.bin"})
            EXPECT_FALSE(std::filesystem::exists(own + "/" + own_file)) << own_file << " at step " << step;
    }
}
