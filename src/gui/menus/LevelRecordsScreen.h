/*
 * Declares the screen for one level's stored results, which keeps the level id, a column table and
 * an owned OK button.
 */
#pragma once

#include "gui/app/BasicScreen.h"
#include "gui/menus/ResultColumns.h"
#include "gui/menus/ScreenWithPushEffect.h"
#include "vantr/InternedString.h"

#include <memory>

namespace vantr::lumora {
// A forward declaration is enough for the unique_ptr member, but the destructor must be defined
// where this type is complete.
class ImageTextPushButton;
}

namespace vantr::game::gui {

// The best scores stored for one level, highest first, at most ten.
class LevelRecordsScreen : public ScreenWithPushEffect<BasicScreen>
{
public:
    LevelRecordsScreen(ScreenSystem* system, const InternedString& level_id);
    ~LevelRecordsScreen() override;

    void on_activated() override;
    void on_back() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;
    void fill_table();

    const ResultColumns& table() const { return m_table; }
    vantr::lumora::ImageTextPushButton& ok_button() const { return *m_ok; }

private:
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_ok;
    InternedString m_level;
    ResultColumns m_table;
};

} // namespace vantr::game::gui
