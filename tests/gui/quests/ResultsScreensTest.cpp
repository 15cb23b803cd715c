// The best-results and level-records tables on the demo skin: an empty
// table cannot be cleared but can be left, clearing after the question
// leaves exactly the skin's default rows, a row of another kind leaves no
// gap, a level with more than ten results shows its ten best, and a level
// named by letters shows the results read back from the file.

#include "menus/DemoScreens.h"

#include "core/GameScoreResult.h"
#include "core/ResultEntry.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/ConfirmRemoveResultsScreen.h"
#include "gui/menus/LevelRecordsScreen.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/StringSpot.h"

#include <string>
#include <vector>

using namespace vantr::game;
using namespace vantr::game::gui;

namespace {

// The name column's first row on the panel, and its step.
constexpr int kBestNameX = 60;
constexpr int kBestTop = 80;
constexpr int kBestStep = 40;

class Results : public menutest::DemoScreens
{
protected:
    void SetUp() override
    {
        DemoScreens::SetUp();
        session().clear_results();
    }

    void add(const std::string& name, int score)
    {
        session().add_result(core::ResultEntry(name, std::make_shared<core::GameScoreResult>(score)));
    }

    BestResultsScreen* open_best()
    {
        BestResultsScreen* screen = controller->best_results_screen();
        app.system->push_modal_screen(screen);
        settle();
        return screen;
    }
};

// The texts of the table's cells, row by row (name, score, name, ...).
std::vector<std::wstring> texts(const ResultColumns& table)
{
    std::vector<std::wstring> found;
    for (const auto& cell : table.cells())
        found.push_back(cell->text());
    return found;
}

} // namespace

TEST_F(Results, AnEmptyTableCannotBeClearedButCanBeLeft)
{
    BestResultsScreen* screen = open_best();
    EXPECT_TRUE(screen->table().cells().empty());
    EXPECT_FALSE(screen->clear_button().is_enabled());
    click(screen->cancel_button());
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr);
}

TEST_F(Results, ClearingAfterTheQuestionLeavesExactlyTheDefaultRows)
{
    add("Ann", 9000);
    BestResultsScreen* screen = open_best();
    EXPECT_EQ(texts(screen->table()), (std::vector<std::wstring>{L"Ann", L"9000"}));
    ASSERT_TRUE(screen->clear_button().is_enabled());
    click(screen->clear_button());
    settle();
    auto* question = dynamic_cast<ConfirmRemoveResultsScreen*>(app.system->top_screen());
    ASSERT_TRUE(question);
    click(question->ok_button());
    settle();
    EXPECT_EQ(app.system->top_screen(), screen);

    const std::vector<core::ResultEntry> rows = session().best_results(100);
    ASSERT_EQ(rows.size(), 10u) << "the demo skin's ten default rows";
    EXPECT_EQ(rows.front().name, "Edith");
    const std::vector<std::wstring> shown = texts(screen->table());
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[0], L"Edith");
    EXPECT_EQ(shown[1], L"5000");
    EXPECT_EQ(shown[18], L"Cornelius");
    EXPECT_EQ(shown[19], L"500");
}

TEST_F(Results, ARowOfAnotherKindLeavesNoGap)
{
    add("Ann", 300);
    session().add_result(core::ResultEntry("Level", std::make_shared<core::ScoreLevelResult>(200)));
    add("Bob", 100);
    testsupport::ProcessLog log;
    BestResultsScreen* screen = open_best();
    EXPECT_EQ(texts(screen->table()), (std::vector<std::wstring>{L"Ann", L"300", L"Bob", L"100"}));
    EXPECT_GE(log.count("EXPECT: result"), 1u);
    std::vector<int> name_rows;
    for (const auto& cell : screen->table().cells())
        if (cell->position().x == kBestNameX)
            name_rows.push_back(cell->position().y);
    EXPECT_EQ(name_rows, (std::vector<int>{kBestTop, kBestTop + kBestStep}));
}

TEST_F(Results, ALevelWithMoreThanTenResultsShowsItsTenBest)
{
    for (int i = 1; i <= 12; ++i)
        session().results_manager().add_level_result(
            std::make_shared<core::ScoreLevelResult>("Player" + std::to_string(i), "0;1", i * 10));
    auto screen = std::make_shared<LevelRecordsScreen>(app.system.get(), vantr::InternedString("0;1"));
    controller->push_modal_screen(screen);
    settle();
    const std::vector<std::wstring> shown = texts(screen->table());
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[0], L"Player12");
    EXPECT_EQ(shown[1], L"120");
    EXPECT_EQ(shown[19], L"30") << "the two lowest are left out";
    click(screen->ok_button());
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr);
}

TEST_F(Results, ALevelNamedByLettersShowsItsResultsReadBackFromTheFile)
{
    core::ResultsManager& results = session().results_manager();
    results.add_level_result(std::make_shared<core::ScoreLevelResult>("Ann", "l_3", 70));
    // What the file gives back replaces what was kept.
    const testsupport::TempDir folder;
    ASSERT_TRUE(results.save(folder.file("results.bin")));
    ASSERT_TRUE(results.load(folder.file("results.bin")));
    auto screen = std::make_shared<LevelRecordsScreen>(app.system.get(), vantr::InternedString("l_3"));
    controller->push_modal_screen(screen);
    settle();
    EXPECT_EQ(texts(screen->table()), (std::vector<std::wstring>{L"Ann", L"70"}));
}
