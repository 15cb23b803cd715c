/*
 * Shows the session's best results as a table and lets the player clear them. The session owns the
 * data; the table is only a copy of it, so each route that may change or reveal results ends in
 * fill_table. Clearing runs through a modal question, whose notification calls back into this
 * screen.
 */
#include "gui/menus/BestResultsScreen.h"

#include "core/GameScoreResult.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/ConfirmRemoveResultsScreen.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "lumora/gui/ImageTextPushButton.h"

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/best-results";
constexpr unsigned kRows = 10;

} // namespace

BestResultsScreen::BestResultsScreen(ScreenSystem* system)
    : ScreenWithPushEffect<BasicScreen>(system, kPath),
      m_cancel(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/cancel")),
      m_clear(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/clear")),
      // The stage and time columns are read and stepped with the others,
      // though no cell is put in them.
      m_table(kPath, {"/name", "/game-stage", "/score", "/time"})
{
    // Both callbacks capture this screen by plain pointer; the buttons are its own members.
    m_cancel->set_callback([this] { on_back(); });
    m_clear->set_callback([this] { confirm_clear(); });
    fill_table();
}

BestResultsScreen::~BestResultsScreen() = default;

void BestResultsScreen::on_activated()
{
    ScreenWithPushEffect<BasicScreen>::on_activated();
    fill_table();
}

void BestResultsScreen::on_back()
{
    screen_system()->pop_screen();
}

void BestResultsScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    m_table.draw(graphics);
}

void BestResultsScreen::confirm_clear()
{
    ConfirmRemoveResultsScreen* question = session_controller()->confirm_remove_results_screen();
    // The notification is set before the question is pushed, so it is in place by the time the
    // player can answer.
    question->set_notify([this] { clear_results(); });
    screen_system()->push_modal_screen(question);
}

void BestResultsScreen::clear_results()
{
    core::SingleSession& session = *session_controller()->session();
    session.clear_results();
    // The defaults must follow the clearing, or they would be wiped with the rest; the table is
    // refilled last to show them.
    session.add_default_results();
    fill_table();
}

void BestResultsScreen::fill_table()
{
    const std::vector<core::ResultEntry> rows = session_controller()->session()->best_results(kRows);
    m_table.clear();
    // The button follows the rows fetched, not those shown, so it stays enabled even if the loop
    // skips every row.
    m_clear->set_enabled(!rows.empty());
    for (const core::ResultEntry& row : rows) {
        // A row of another kind is skipped without a gap.
        const auto* result = dynamic_cast<const core::GameScoreResult*>(row.result.get());
        if (!VANTR_EXPECT(result))
            continue;
        m_table.add("/name", platform::ansi_to_wide(row.name));
        m_table.add("/score", std::to_wstring(result->score()));
        // Stepping only after both cells are added keeps name and score on the same line.
        m_table.next_row();
    }
}

} // namespace vantr::game::gui
