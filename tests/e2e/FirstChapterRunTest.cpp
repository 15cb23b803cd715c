// The first chapter of the demo campaign played end to end from a fresh
// user folder, every level and mini-game solved by the player's own moves;
// the recording played back by the executable headless and fast-forwarded
// to the same update with the same screenshots, and the player's files it
// leaves read back with the game's own readers.

#include "FirstChapterSteps.h"

#include "../../tools/databuilder/DemoRadio.h"

#include "GameCopy.h"
#include "MiniGameSeen.h"
#include "Screenshot.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/Profile.h"
#include "core/Profiles.h"
#include "core/ResultsManager.h"
#include "core/SingleSession.h"
#include "core/StatsFile.h"
#include "core/Trophy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace firstchapter;
namespace core = vantr::game::core;

namespace {

// The screenshots' order in the run.
enum Shot
{
    kMap,
    kScenario,
    kHall,
    kBlot,
    kHallDone,
    kMapWithStudy,
    kGearsLesson,
    kGearsSolved,
    kGears,
    kLockSolved,
    kLock,
    kCarvingSolved,
    kCarving,
    kStudy,
    kStudyDone,
    kAssociationsSolved,
    kAssociations,
    kRadioOpened,
    kCodeSheet,
    kRadioSolved,
    kRadio,
    kNextChapter,
    kTrophyRoom,
    kGallery,
    kQuestion,
    kShots
};

// What the player's files say about the campaign.
struct Progress
{
    std::set<std::pair<std::string, int>> done_actions;
    int score = 0;
    std::set<core::Trophy::Id> trophies;
};

Progress read_progress(const fs::path& player)
{
    testsupport::TempDir scratch;
    const fs::path copy = scratch.path() / "profiles.dat";
    fs::copy_file(player / "saves" / "profiles.dat", copy);
    core::Profiles profiles;
    profiles.load(copy.string().c_str());
    Progress read;
    const std::shared_ptr<core::Profile> ann = profiles.find("Ann");
    if (!ann)
        return read;
    const std::shared_ptr<core::CampaignPlayer> player_state = ann->property<core::CampaignPlayer>();
    if (!player_state || !player_state->progress())
        return read;
    for (const auto& [level, action] : player_state->progress()->done_actions())
        read.done_actions.insert({level.c_str(), action});
    read.score = player_state->progress()->score(1);
    for (const core::Trophy::Id& trophy : player_state->bought_trophies())
        read.trophies.insert(trophy);
    return read;
}

// The points of a grid over the screen that are much darker in `after`.
int darkened_points(const maintest::Screenshot& before, const maintest::Screenshot& after)
{
    const auto brightness = [](std::uint32_t rgb) { return int(rgb >> 16) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF); };
    int darker = 0;
    for (int y = 8; y < 768; y += 16)
        for (int x = 8; x < 1024; x += 16)
            darker += brightness(after.rgb(x, y)) + 90 < brightness(before.rgb(x, y)) ? 1 : 0;
    return darker;
}

// Whether each row of `box` shows what the row shows at x = `plain_x`
// (where the screen's background is bare).
bool rows_plain(const maintest::Screenshot& shot, const vantr::math::Box2<int>& box, int plain_x)
{
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (!maintest::near_colour(shot.rgb(x, y), shot.rgb(plain_x, y)))
                return false;
    return true;
}

void expect_chapter_done(const fs::path& player)
{
    const Progress progress = read_progress(player);
    // The intro's three actions, the hall's search, the study's seven.
    std::set<std::pair<std::string, int>> expected = {{"0;0", 0}, {"0;0", 1}, {"0;0", 2}, {"0;1", 0}};
    for (int action = 0; action < 7; ++action)
        expected.insert({"0;2", action});
    EXPECT_EQ(progress.done_actions, expected) << player;
    EXPECT_GT(progress.score, 0) << "points earned in the hall and the study";
    EXPECT_EQ(progress.trophies, (std::set<core::Trophy::Id>{{0, 0}})) << "the bust the trophy room gives away";

    // The statistics read back whole: a damaged file would be put aside.
    testsupport::TempDir scratch;
    fs::create_directories(scratch.path() / "saves");
    fs::copy_file(player / "saves" / "stats.dat", scratch.path() / "saves" / "stats.dat");
    core::Profiles none;
    core::SingleSession session(&none, (scratch.path() / "").string());
    core::StatsFile::load(session);
    EXPECT_TRUE(fs::exists(scratch.path() / "saves" / "stats.dat"));
    EXPECT_FALSE(fs::exists(scratch.path() / "saves" / "stats.dat.damaged"));

    core::ResultsManager results((player / "saves" / "results.bin").string(), 10);
    ASSERT_TRUE(results.reload());
    EXPECT_FALSE(results.level_results(vantr::InternedString("0;1"), 10).empty()) << "the hall's result";
    EXPECT_FALSE(results.level_results(vantr::InternedString("0;2"), 10).empty()) << "the study's result";
}

TEST(FirstChapterRun, ThePlaythroughFromAFreshFolderPlaysBackToTheSameEndFilesAndFrames)
{
    FirstChapterRun& chapter = first_chapter_run();
    const maintest::RecordedRun& run = chapter.run;
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screenshots.size(), std::size_t(kShots));
    EXPECT_EQ(chapter.open_levels, std::vector<std::string>{"level_attic"}) << "the next chapter's first level";
    expect_chapter_done(first_chapter_done());

    const maintest::Screenshot map(run.screenshots[kMap]);
    const maintest::Screenshot next_map(run.screenshots[kNextChapter]);
    EXPECT_NE(map.rgb(900, 100), next_map.rgb(900, 100)) << "the next chapter's background";
    const maintest::Screenshot hall(run.screenshots[kHall]);
    const maintest::Screenshot study(run.screenshots[kStudy]);
    EXPECT_NE(hall.rgb(512, 300), map.rgb(512, 300)) << "the hall's scene";
    EXPECT_NE(study.rgb(512, 300), hall.rgb(512, 300)) << "the study's scene";
    EXPECT_GT(darkened_points(hall, maintest::Screenshot(run.screenshots[kBlot])), 20) << "the blots over the scene";
    // Each mini-game's board as the player solved it, shot in the update
    // before its notice came, then the notice's title over it.
    const std::pair<const char*, Shot> mini_games[] = {{"gears", kGearsSolved},
                                                       {"combination_lock", kLockSolved},
                                                       {"carving", kCarvingSolved},
                                                       {"associations", kAssociationsSolved},
                                                       {"radio", kRadioSolved}};
    for (const auto& [type, solved] : mini_games) {
        ASSERT_TRUE(chapter.mini_games.count(type)) << type;
        const maintest::Screenshot board(run.screenshots[solved]);
        maintest::expect_seen(*chapter.mini_games.at(type), board, maintest::kDoneText, type);
        EXPECT_FALSE(maintest::shows_colour(board, 420, 230, 604, 270, 0xFFECBE)) << "no notice yet over " << type;
        EXPECT_TRUE(maintest::shows_colour(maintest::Screenshot(run.screenshots[solved + 1]), 420, 230, 604, 270,
                                           0xFFECBE))
            << "the completion notice's title over " << type;
    }
    // The tutor's lesson over the gears as they open: the whole board under
    // its veil, each spare in its tray.
    const maintest::Screenshot lesson(run.screenshots[kGearsLesson]);
    EXPECT_EQ(chapter.spares_under_the_lesson.size(), 4u) << "the spares noted";
    for (const maintest::BoardPixel& hub : chapter.spares_under_the_lesson)
        EXPECT_TRUE(maintest::near_colour(lesson.rgb(hub.at.x, hub.at.y), hub.rgb))
            << hub.what << " under the lesson at " << hub.at.x << ";" << hub.at.y << ": shows " << std::hex
            << lesson.rgb(hub.at.x, hub.at.y) << ", not " << hub.rgb;
    // The lock's notice over the open lock: below its panel the bare wall,
    // as at the screen's left; nothing of the door sticks out.
    const vantr::math::Box2<int> notice = chapter.mini_games.at("combination_lock")->notice_box;
    EXPECT_GT(notice.bottom, notice.top) << "the notice's panel noted";
    EXPECT_TRUE(rows_plain(maintest::Screenshot(run.screenshots[kLock]),
                           {notice.left, notice.bottom, notice.right, notice.bottom + 80}, notice.left - 100))
        << "the wall below the lock's notice";
    // The radio says how to tune as it opens, and how to key on its code sheet.
    EXPECT_TRUE(maintest::shows_colour(maintest::Screenshot(run.screenshots[kRadioOpened]), kDemoRadioPlate.left,
                                       kDemoRadioPlate.top, kDemoRadioPlate.right, kDemoRadioPlate.bottom,
                                       kDemoRadioInk))
        << "the radio's tuning plate written on";
    EXPECT_TRUE(maintest::shows_colour(maintest::Screenshot(run.screenshots[kCodeSheet]), kDemoRadioKeying.left,
                                       kDemoRadioKeying.top, kDemoRadioKeying.right, kDemoRadioKeying.bottom,
                                       kDemoRadioKeyingInk))
        << "how to key, on the code sheet";
    const maintest::Screenshot gallery(run.screenshots[kGallery]);
    EXPECT_NE(gallery.rgb(512, 327), map.rgb(512, 327)) << "the hall's picture in its box";

    maintest::GameCopy& copy = *chapter.copy;
    maintest::expect_clean_playback(copy, run, chapter.demo);
    expect_chapter_done(copy.user_data(maintest::player_folder_below_app_data()));
}

} // namespace
