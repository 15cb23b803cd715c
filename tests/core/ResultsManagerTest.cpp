/*
 * Exercises a ResultsManager through its public calls and through the bytes of its file, each test
 * using a temporary folder of its own. Rows go in by add or add_level_result, which also write the
 * file, so a test can read the bytes straight away or open a second manager on the same path to
 * see what was stored. Score tables are kept by table name and level results by level id. Other
 * tests start from stored bytes, whole, cut or edited, and check what the manager makes of them.
 */
#include "CoreTestKit.h"

#include "core/GameScoreResult.h"
#include "core/GameTimeResult.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

using vantr::InternedString;
using vantr::game::core::GameScoreResult;
using vantr::game::core::GameTimeResult;
using vantr::game::core::ResultEntry;
using vantr::game::core::ResultsManager;
using vantr::game::core::ScoreLevelResult;

namespace {

ResultEntry row(const std::string& name, int score)
{
    return ResultEntry(name, std::make_shared<GameScoreResult>(score));
}

// The cast is unchecked, so each row must hold a GameScoreResult or a type derived from it. The
// test of times passes its GameTimeResult rows through here too.
std::vector<int> scores(const std::vector<ResultEntry>& rows)
{
    std::vector<int> result;
    for (const auto& entry : rows)
        result.push_back(static_cast<const GameScoreResult&>(*entry.result).score());
    return result;
}

std::vector<std::string> row_names(const std::vector<ResultEntry>& rows)
{
    std::vector<std::string> result;
    for (const auto& entry : rows)
        result.push_back(entry.name);
    return result;
}

// A results file in a fresh folder, optionally with content already there.
struct ResultsFile
{
    // With no bytes given no file is created, so a manager opened on the path starts without one.
    explicit ResultsFile(const std::string& bytes = {})
    {
        if (!bytes.empty())
            testsupport::write_file(path, bytes);
    }
    // Must stay above path: members are initialised in the order of declaration, and path is built
    // from the folder.
    testsupport::TempDir folder;
    std::string path = folder.file("saves/results.bin");
};

} // namespace

TEST(ResultsManager, FileIsWrittenByteForByte)
{
    ResultsFile file;
    ResultsManager results(file.path, 10);
    // add returns the place counted from 1, here with 300 going in below 500.
    EXPECT_EQ(results.add("T", row("Ann", 500)), 1);
    EXPECT_EQ(results.add("T", row("Ben", 300)), 2);
    EXPECT_TRUE(results.add_level_result(std::make_shared<ScoreLevelResult>("Ann", "1;2", 200)));
    EXPECT_EQ(testsupport::read_file(file.path), core_test::fixture("results.hex"));
}

TEST(ResultsManager, FileWithCountMarkerReadsBack)
{
    // Other bytes than the manager writes itself for the same rows, so this form is covered by
    // reading only.
    ResultsFile file(core_test::fixture("results_marked_count.hex"));
    ResultsManager results(file.path, 10);
    EXPECT_EQ(row_names(results.best("T", 10)), (std::vector<std::string>{"Ann", "Ben"}));
    EXPECT_EQ(scores(results.best("T", 10)), (std::vector<int>{500, 300}));
    const auto level = results.level_results(InternedString("1;2"), 10);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->score(), 200);
    EXPECT_STREQ(level[0]->player_name().c_str(), "Ann");
    EXPECT_EQ(testsupport::read_file(file.path), core_test::fixture("results_marked_count.hex"));  // reading writes nothing
}

TEST(ResultsManager, RowsTakeTheirPlaces)
{
    ResultsFile file;
    ResultsManager results(file.path, 10);
    EXPECT_EQ(results.add("A", row("first", 400)), 1);  // a new table
    for (int score : {500, 400, 300})
        results.add("A", row("x", score));
    // The place is one more than the number of strictly better rows, not the position in the list.
    // Only 500 beats 400, so the answer is 2, yet the row goes in behind the two earlier 400s and
    // is listed fourth.
    EXPECT_EQ(results.add("A", row("late", 400)), 2);
    EXPECT_EQ(row_names(results.best("A", 10)), (std::vector<std::string>{"x", "first", "x", "late", "x"}));
    EXPECT_EQ(scores(results.best("A", 2)), (std::vector<int>{500, 400}));
    EXPECT_TRUE(results.best("A", 0).empty());
    EXPECT_TRUE(results.best("none", 5).empty());

    // Nine rows, 1000 down to 992, and then "tenth" with 100 fill the table to the limit of 10
    // given to the constructor.
    for (int k = 0; k < 9; ++k)
        results.add("F", row("x", 1000 - k));
    results.add("F", row("tenth", 100));
    // A result of 0 means the row did not get into the table.
    EXPECT_EQ(results.add("F", row("low", 50)), 0);
    // Nine rows are better than 100, so the place is 10, but the earlier row with an equal score
    // keeps the last position. A place above 0 therefore does not prove that the row was kept.
    EXPECT_EQ(results.add("F", row("tie", 100)), 10);
    EXPECT_EQ(row_names(results.best("F", 10)).back(), "tenth");
    EXPECT_EQ(results.best("F", 20).size(), 10u);
}

TEST(ResultsManager, ShorterTimesRankFirst)
{
    ResultsFile file;
    ResultsManager results(file.path, 10);
    for (int time : {30, 10, 20})
        results.add("time", ResultEntry("p", std::make_shared<GameTimeResult>(time)));
    EXPECT_EQ(scores(results.best("time", 10)), (std::vector<int>{10, 20, 30}));
    // A second manager knows only what the file holds, so the cast below shows that the kind of
    // result is stored with the row.
    ResultsManager reread(file.path, 10);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameTimeResult>(reread.best("time", 1)[0].result));
}

TEST(ResultsManager, LevelResultsAreSortedStably)
{
    ResultsFile file;
    ResultsManager results(file.path, 10);
    std::vector<std::shared_ptr<ScoreLevelResult>> added;
    // The two 200s are equal in player, level and score, so only the order of adding and the
    // identity of the objects tell them apart.
    for (int score : {200, 300, 200}) {
        added.push_back(std::make_shared<ScoreLevelResult>("p", "3;4", score));
        results.add_level_result(added.back());
    }
    const auto listed = results.level_results(InternedString("3;4"), 10);
    EXPECT_EQ(listed, (std::vector<std::shared_ptr<ScoreLevelResult>>{added[1], added[0], added[2]}));
    EXPECT_EQ(results.level_results(InternedString("3;4"), 1), (std::vector{added[1]}));
    // Unlike add, level_place counts from 0 and looks for this very object: a search by value
    // would stop at added[0] and give 1.
    EXPECT_EQ(results.level_place(added[2]), 2u);
    const auto stranger = std::make_shared<ScoreLevelResult>("p", "3;4", 250);
    // The largest unsigned value stands for a result that is not in the table, even when its level
    // has one. 0 could not serve, being the first place.
    EXPECT_EQ(results.level_place(stranger), std::numeric_limits<unsigned>::max());
    EXPECT_FALSE(results.add_level_result(nullptr));
    EXPECT_TRUE(results.level_results(InternedString("9;9"), 10).empty());
}

TEST(ResultsManager, DamagedFileIsKeptAsideAndReplacedByAnEmptyOne)
{
    const std::string whole = core_test::fixture("results.hex");
    for (std::size_t size : {whole.size() - 3, std::size_t{70}, std::size_t{12}}) {
        const std::string bytes = core_test::cut(whole, size);
        ResultsFile file(bytes);
        ResultsManager results(file.path, 10);
        // Rows read before the cut are not kept either: a damaged file gives an empty table, not a
        // part of one.
        EXPECT_TRUE(results.best("T", 10).empty()) << size;
        EXPECT_EQ(testsupport::read_file(file.path + ".bad"), bytes) << size;
        EXPECT_TRUE(results.reload()) << size;  // the empty file that replaced it is whole
    }
}

TEST(ResultsManager, LevelIdThatNamesNoLevelIsDroppedWithItsResults)
{
    std::string bytes = core_test::fixture("results.hex");
    // The replacement is as long as the id, so the rest of the file keeps its position and only
    // the id is wrong. If the fixture lacked "1;2", replace would throw std::out_of_range.
    bytes.replace(bytes.find("1;2"), 3, "../");
    ResultsFile file(bytes);
    ResultsManager results(file.path, 10);
    EXPECT_TRUE(results.reload());  // not damaged: the rest is read
    EXPECT_EQ(scores(results.best("T", 10)), (std::vector<int>{500, 300}));
    EXPECT_TRUE(results.level_results(InternedString("../"), 10).empty());
    EXPECT_FALSE(std::filesystem::exists(file.path + ".bad"));
}

TEST(ResultsManager, LevelIdsOfLettersAndSignsReadBack)
{
    // As a player's older file holds it, and as this one writes it.
    ResultsFile file(core_test::fixture("results_named_level.hex"));
    ResultsManager results(file.path, 10);
    const auto level = results.level_results(InternedString("l_3"), 10);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->score(), 200);
    EXPECT_STREQ(level[0]->level_id().c_str(), "l_3");
    EXPECT_EQ(results.level_place(level[0]), 0u);

    for (const char* id : {"l_3", "Cellar-2", "1;2", "_"}) {
        // A new file for each id, so a result of one round cannot be counted in the next.
        ResultsFile written;
        ResultsManager writer(written.path, 10);
        writer.add_level_result(std::make_shared<ScoreLevelResult>("Ann", id, 70));
        ResultsManager reader(written.path, 10);
        const auto read = reader.level_results(InternedString(id), 10);
        ASSERT_EQ(read.size(), 1u) << id;
        EXPECT_EQ(read[0]->score(), 70) << id;
    }
}

TEST(ResultsManager, EditedScoreCountsAsZero)
{
    std::string bytes = core_test::fixture("results.hex");
    // 500 is 0x01F4, stored low byte first. The length is given because the string would otherwise
    // end at the first zero byte. Setting the second byte to 2 gives 0x02F4, which is 756.
    const std::size_t score = bytes.find(std::string("\xf4\x01\x00\x00", 4));
    ASSERT_NE(score, std::string::npos);
    bytes[score + 1] = '\x02';  // 500 becomes 756 without its check
    ResultsFile file(bytes);
    ResultsManager results(file.path, 10);
    // The edited row is not dropped: it counts as 0 and so falls below 300.
    EXPECT_EQ(scores(results.best("T", 10)), (std::vector<int>{300, 0}));
}

TEST(ResultsManager, FailedSaveKeepsThePreviousFile)
{
    ResultsFile file(core_test::fixture("results.hex"));
    ResultsManager results(file.path, 10);
    core_test::block_saves(file.path);
    // The place comes from the table in memory, between 500 and 300, so this return value does not
    // tell that the save failed. The two calls below do report it, by false.
    EXPECT_EQ(results.add("T", row("Cal", 400)), 2);  // in memory all the same
    EXPECT_FALSE(results.add_level_result(std::make_shared<ScoreLevelResult>("Cal", "1;2", 1)));
    EXPECT_FALSE(results.clear());
    EXPECT_EQ(testsupport::read_file(file.path), core_test::fixture("results.hex"));
}

// A player's rows put back from an earlier copy of the file: only those
// that differ between the copy and now are taken back (one of two equal
// rows too); rows equal in both stay where they are, other players' rows
// stay, and a level the copy holds no rows of, whose table was filled
// since, stays as it is though a row there bears the player's name.
TEST(ResultsManager, PuttingBackAPlayersRowsTakesBackOnlyWhatDiffers)
{
    ResultsFile copy;
    {
        ResultsManager then(copy.path, 10);
        then.add("best", row("Edith", 300));
        then.add("best", row("Bob", 200));
        then.add("best", row("Edith", 100));
        // Only the first pair spells out its type; the others take it from there. The two equal
        // rows of 40 matter: the later table has one of them, so the missing one must come back
        // without doubling the other.
        for (const auto& [name, score] : {std::pair{"Edith", 70}, {"Bob", 60}, {"Edith", 40}, {"Edith", 40}})
            then.add_level_result(std::make_shared<ScoreLevelResult>(name, "0;1", score));
    }
    ResultsFile file;
    ResultsManager now(file.path, 10);
    now.add("best", row("Edith", 300));
    now.add("best", row("Bob", 200));
    now.add("best", row("Edith", 500));
    // Against the copy, 90 is new and one 40 is missing. Putting back removes the 90, adds a 40
    // and leaves 70 and Bob's 60.
    for (const auto& [name, score] : {std::pair{"Edith", 70}, {"Bob", 60}, {"Edith", 40}, {"Edith", 90}})
        now.add_level_result(std::make_shared<ScoreLevelResult>(name, "0;1", score));
    const auto edith_in_study = std::make_shared<ScoreLevelResult>("Edith", "0;2", 5000);
    now.add_level_result(edith_in_study);
    // Index 1, since 500 stands first at this point. The object is held so that a row left alone
    // can be told from an equal one made anew.
    const auto kept_300 = now.best("best", 10)[1];

    ASSERT_TRUE(now.put_back_rows_of("Edith", copy.path));
    // Asks the manager afresh at each call, so it serves both before and after the reload.
    const auto levels = [&](const char* id) {
        std::vector<std::pair<std::string, int>> rows;
        for (const auto& result : now.level_results(InternedString(std::string(id)), 10))
            rows.emplace_back(result->player_name().c_str(), result->score());
        return rows;
    };
    using Rows = std::vector<std::pair<std::string, int>>;
    const std::vector<ResultEntry> best = now.best("best", 10);
    EXPECT_EQ(row_names(best), (std::vector<std::string>{"Edith", "Bob", "Edith"}));
    EXPECT_EQ(scores(best), (std::vector<int>{300, 200, 100}));
    EXPECT_EQ(best[0].result, kept_300.result) << "a row equal in both is left where it is";
    EXPECT_EQ(levels("0;1"), (Rows{{"Edith", 70}, {"Bob", 60}, {"Edith", 40}, {"Edith", 40}}));
    const auto study = now.level_results(InternedString(std::string("0;2")), 10);
    ASSERT_EQ(study.size(), 1u);
    // Compares pointers: the row must be the same object, not an equal one read from a file.
    EXPECT_EQ(study.front(), edith_in_study);

    // And so the file holds them.
    ASSERT_TRUE(now.reload());
    EXPECT_EQ(scores(now.best("best", 10)), (std::vector<int>{300, 200, 100}));
    EXPECT_EQ(levels("0;2"), (Rows{{"Edith", 5000}}));
}
