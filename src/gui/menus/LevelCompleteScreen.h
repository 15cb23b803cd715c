#pragma once

#include "core/LevelLocation.h"
#include "gui/app/ModalScreenWithText.h"
#include "gui/menus/ScreenWithPushEffect.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/TextSpot.h"

#include <functional>
#include <string>
#include <vector>

namespace vantr::game::gui {

// The notice of a completed level: the score before the bonuses, a table
// of the bonuses earned, the total after them and, for a result among the
// level's ten best, the place it took. The level fills it in; the screen
// only draws what it was given. Continue goes back through the level's
// callback, restart asks first and records opens the level's best results.
class LevelCompleteScreen : public ScreenWithPushEffect<ModalScreenWithText>
{
public:
    struct Row
    {
        std::wstring text;
        int amount = 0;
    };

    LevelCompleteScreen(ScreenSystem* system, const core::LevelLocation& level, std::function<void()> on_continue);
    ~LevelCompleteScreen() override;

    // Shows the restart button; `restart_level` starts the level again once
    // the player has confirmed and this screen has closed.
    void set_restart_level(std::function<void()> restart_level);
    void set_rows(const std::vector<Row>& rows);
    void set_level_score(int score);
    // The total after the bonuses and its 1-based place among the level's
    // best results.
    void set_result(int total, int place);

    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    void open_records();
    // Only from the top screen with no screen change pending.
    void ask_restart();

    vantr::lumora::ImageTextPushButton& continue_button() { return m_continue; }
    vantr::lumora::ImageTextPushButton& restart_button() { return m_restart; }
    vantr::lumora::ImageTextPushButton& records_button() { return m_records; }
    const std::vector<Row>& rows() const { return m_rows; }
    // The rank line as last drawn; empty until a place of ten or better was drawn.
    const vantr::lumora::TextSpot& rank_spot() const { return m_rank; }

private:
    InternedString m_level_id;
    vantr::lumora::ImageTextPushButton m_continue;
    vantr::lumora::ImageTextPushButton m_restart;
    vantr::lumora::ImageTextPushButton m_records;
    std::vector<Row> m_rows;
    bool m_result_set = false;
    int m_total = 0;
    int m_place = 0;
    int m_level_score = 0;
    vantr::lumora::TextSpot m_rank;
    std::function<void()> m_restart_level;
};

} // namespace vantr::game::gui
