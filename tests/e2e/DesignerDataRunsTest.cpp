// Designer data met by the real game: a level whose filling leaves nothing
// to find is complete at once, as a list of no titles is, instead of
// waiting for ever; recorded, and played back by the executable to the
// same end.

#include "DamagedData.h"
#include "FirstChapterSteps.h"
#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "SecondChapterSteps.h"

#include "gui/menus/BestResultsScreen.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace maintest;
namespace gui = vantr::game::gui;

namespace {

// The workshop, the campaign's last room, a level of one action.
constexpr char kWorkshop[] = "1;3";

// The text with its first `from` made `to`; empty when there is none.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
}

} // namespace

// The workshop asking for pairs counted by number, but none: the level is
// complete the moment it starts.
TEST(DesignerDataRuns, ALevelOfPairsAskingForNoneIsCompleteAtOnce)
{
    const std::string level = testsupport::read_file(std::string(VANTREL_DEMO_DATA) + "/logic/levels/workshop.xml");
    const std::string no_pairs =
        replaced(replaced(level, R"(play_mode="by_title")", R"(play_mode="search_pairs" task_mode="num")"),
                 R"(<necessary_objects num="3" output_group="3" obj0="cup" obj1="book" obj2="vase"/>)",
                 R"(<necessary_objects num="0" output_group="3"/>)");
    ASSERT_FALSE(no_pairs.empty()) << "the workshop's play parameters changed";
    const std::string archive = demo_archive_with("logic/levels/workshop.xml", no_pairs);
    ASSERT_FALSE(archive.empty());

    start_afresh();
    const AppSettings developer = developer_start_at(kWorkshop);
    GameCopy copy;
    developer_copy(copy, developer);
    give_archive(copy, archive);
    const std::string demo = copy.file("no_pairs.dmo");
    // The level's notice comes at once; with no level left open the map
    // gives way to the best results.
    InputScript script = first_player_named("Ann");
    firstchapter::close_the_level(script).when("the best results", top_is<gui::BestResultsScreen>(), 10);
    close_the_game(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo, developer, archive);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    EXPECT_EQ(run.exit_code, 0);
    expect_clean_playback(copy, run, demo);
}
