/*
 * Shows the best results of one level in a table of names and scores. The table is filled in the
 * constructor and again on each activation, so it is up to date when the screen comes back to the
 * top. The ok button and going back both end in on_back().
 */
#include "gui/menus/LevelRecordsScreen.h"

#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "platform/system/CodePage.h"
#include "lumora/gui/ImageTextPushButton.h"

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/LevelRecordsScreen";
constexpr unsigned kRows = 10;

} // namespace

LevelRecordsScreen::LevelRecordsScreen(ScreenSystem* system, const InternedString& level_id)
    : ScreenWithPushEffect<BasicScreen>(system, kPath),
      m_ok(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/ok")), m_level(level_id),
      m_table(kPath, {"/name", "/score"})
{
    m_ok->set_callback([this] { on_back(); });
    fill_table();
}

LevelRecordsScreen::~LevelRecordsScreen() = default;

void LevelRecordsScreen::on_activated()
{
    ScreenWithPushEffect<BasicScreen>::on_activated();
    fill_table();
}

void LevelRecordsScreen::on_back()
{
    screen_system()->pop_screen();
}

void LevelRecordsScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    m_table.draw(graphics);
}

void LevelRecordsScreen::fill_table()
{
    // Clearing first keeps a refill from adding the same rows twice.
    m_table.clear();
    const auto rows = session_controller()->session()->results_manager().level_results(m_level, kRows);
    for (const auto& row : rows) {
        // An empty entry leaves no blank line, because next_row() runs only after both cells are
        // filled.
        if (!row)
            continue;
        // A null name becomes an empty cell, and the score beside it is still shown.
        const char* name = row->player_name().c_str();
        m_table.add("/name", platform::ansi_to_wide(name ? name : ""));
        m_table.add("/score", std::to_wstring(row->score()));
        m_table.next_row();
    }
}

} // namespace vantr::game::gui
