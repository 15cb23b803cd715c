/*
 * Draws a level's result from values stored beforehand and offers the buttons that lead on from
 * it. The setters only keep data; on_screen_control_draw() reads it anew on each draw and takes
 * texts, positions, fonts and colours from the skin below kPath. The total stays off the screen
 * until set_result() has been called. The records and the restart confirmation open as modal
 * screens pushed through the session controller.
 */
#include "gui/menus/LevelCompleteScreen.h"

#include "framework/graphics/Graphics.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/ConfirmLevelRestartScreen.h"
#include "gui/menus/LevelRecordsScreen.h"
#include "lumora/gui/Skin.h"

#include <string>

namespace vantr::game::gui {

namespace {

constexpr const char* kPath = "menu/LevelCompleteScreen";
constexpr int kRankedPlaces = 10;

std::string at(const std::string& sub)
{
    return kPath + sub;
}

// Takes the font, and the colour when the skin gives one, of a path.
void use_style(Vorn::Graphics& graphics, vantr::lumora::Skin& skin, const std::string& path)
{
    graphics.SetFont(skin.path_font(path));
    // Without a colour in the skin the graphics keep the one set before, so the order of the
    // use_style() calls can change how a line looks.
    if (skin.value_exist(path, "color"))
        graphics.SetColor(skin.color(path));
}

void draw_text(Vorn::Graphics& graphics, const std::wstring& text, const math::Point2<int>& where)
{
    graphics.DrawString(text, where.x, where.y);
}

void draw_number(Vorn::Graphics& graphics, int value, const math::Point2<int>& where)
{
    draw_text(graphics, std::to_wstring(value), where);
}

} // namespace

LevelCompleteScreen::LevelCompleteScreen(ScreenSystem* system, const core::LevelLocation& level,
                                         std::function<void()> on_continue)
    : ScreenWithPushEffect<ModalScreenWithText>(system, kPath), m_level_id(level.id),
      m_continue(control(), at("/continue")), m_restart(control(), at("/restart")),
      m_records(control(), at("/records"))
{
    // The button runs the level's callback directly; closing this screen is left to that callback.
    m_continue.set_callback(std::move(on_continue));
    // Stays hidden and without a callback until set_restart_level() supplies something to restart.
    m_restart.hide();
    m_records.set_callback([this] { open_records(); });

    auto& skin = *vantr::lumora::skin();
    const std::string rank = at("/result/top_rank");
    // The rank line is a TextSpot so that it can be centred in a box given by the skin. Its box
    // and style are set once here; drawing changes only the text.
    m_rank.set_position(skin.position(rank));
    m_rank.set_dimensions(skin.dimensions(rank));
    m_rank.set_color(skin.color(rank));
    m_rank.set_font(skin.path_font(rank));
    m_rank.set_break_words(false);
    m_rank.set_align_horizontal(vantr::lumora::TextSpot::kAlignCenter);
}

LevelCompleteScreen::~LevelCompleteScreen() = default;

void LevelCompleteScreen::set_restart_level(std::function<void()> restart_level)
{
    m_restart_level = std::move(restart_level);
    m_restart.set_callback([this] { ask_restart(); });
    m_restart.set_visible(true);
}

void LevelCompleteScreen::set_rows(const std::vector<Row>& rows)
{
    m_rows = rows;
}

void LevelCompleteScreen::set_level_score(int score)
{
    m_level_score = score;
}

void LevelCompleteScreen::set_result(int total, int place)
{
    m_total = total;
    m_place = place;
    // The flag and not the values marks a result as present, so a total of 0 is still drawn.
    m_result_set = true;
}

void LevelCompleteScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    // The base class draws first, so that the texts below land on top of its output.
    ScreenWithPushEffect<ModalScreenWithText>::on_screen_control_draw(graphics);
    auto& skin = *vantr::lumora::skin();
    Vorn::Graphics& g = *graphics;

    const std::string score = at("/level_score");
    use_style(g, skin, score);
    draw_text(g, skin.text(score), skin.position(score));
    draw_number(g, m_level_score, skin.position(score + "/value"));

    const std::string table = at("/table_bonuses");
    use_style(g, skin, table + "/title");
    draw_text(g, skin.text(table + "/title"), skin.position(table + "/title"));
    if (!m_rows.empty()) {
        use_style(g, skin, table);
        const math::Dimensions2<int> step = skin.dimensions(table + "/strings_interval");
        const math::Point2<int> text_at = skin.position(table + "/column0");
        const math::Point2<int> amount_at = skin.position(table + "/column1");
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            // Both coordinates advance by the interval: with a skin interval of 0 by 24, the third
            // row (i = 2) is drawn 48 below the first. Text and amount share the offset, which
            // keeps them in line.
            const int dx = static_cast<int>(i) * step.width;
            const int dy = static_cast<int>(i) * step.height;
            draw_text(g, m_rows[i].text, {text_at.x + dx, text_at.y + dy});
            draw_number(g, m_rows[i].amount, {amount_at.x + dx, amount_at.y + dy});
        }
    }

    if (!m_result_set)
        return;
    const std::string total = at("/result/total_level_score");
    // One style serves both the label and the number, but their positions come from /result and
    // /result/value.
    use_style(g, skin, total);
    draw_text(g, skin.text(total), skin.position(at("/result")));
    draw_number(g, m_total, skin.position(at("/result/value")));
    // Place 10 still gets a rank line and place 11 gets none; in that case m_rank keeps its
    // earlier text.
    if (m_place <= kRankedPlaces) {
        m_rank.set_text(skin.text(at("/result/top_rank/place")) + std::to_wstring(m_place));
        m_rank.draw(graphics);
    }
}

void LevelCompleteScreen::open_records()
{
    // The records screen is given just the level id and looks up the results itself.
    session_controller()->push_modal_screen(std::make_shared<LevelRecordsScreen>(screen_system(), m_level_id));
}

void LevelCompleteScreen::ask_restart()
{
    ScreenSystem* system = screen_system();
    // Without this check a second press, made while the first confirmation is still being pushed,
    // could open another one.
    if (!system || !system->no_pending_changes() || !is_top())
        return;
    // The notification set below captures the screen system and not this screen, so it does not
    // need this screen to be alive when it runs.
    auto confirmation = std::make_shared<ConfirmLevelRestartScreen>(system, m_restart_level);
    // The confirmation has popped itself; the second pop closes this screen
    // before the level restarts.
    confirmation->set_notify([system] { system->pop_screen(); });
    system->session_controller()->push_modal_screen(confirmation);
}

} // namespace vantr::game::gui
