#pragma once

#include "gui/app/BasicScreen.h"
#include "gui/menus/ResultColumns.h"
#include "gui/menus/ScreenWithPushEffect.h"

#include <memory>

namespace vantr::lumora {
class ImageTextPushButton;
}

namespace vantr::game::gui {

// The session's best results: player name and score of up to ten rows,
// rebuilt whenever the screen is built or comes back on top (after the
// clear question above it closes). Clearing asks first, then leaves the
// skin's default rows.
class BestResultsScreen : public ScreenWithPushEffect<BasicScreen>
{
public:
    explicit BestResultsScreen(ScreenSystem* system);
    ~BestResultsScreen() override;

    void on_activated() override;
    void on_back() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    // Pushes the clear question.
    void confirm_clear();
    // Empties both results tables, saves them and adds the default rows.
    void clear_results();
    void fill_table();

    const ResultColumns& table() const { return m_table; }
    vantr::lumora::ImageTextPushButton& cancel_button() const { return *m_cancel; }
    vantr::lumora::ImageTextPushButton& clear_button() const { return *m_clear; }

private:
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_cancel;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_clear;
    ResultColumns m_table;
};

} // namespace vantr::game::gui
