#pragma once

#include "gui/app/BasicModalScreen.h"
#include "gui/menus/ScreenWithPushEffect.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/ListBox.h"

#include <memory>
#include <string>

namespace vantr::game::gui {

// The list of players: the chosen one logs in, new players are added
// through the new-player screen and players removed after a confirmation.
// The last player logged in is preselected.
class SelectPlayerScreen : public ScreenWithPushEffect<BasicModalScreen>
{
public:
    explicit SelectPlayerScreen(ScreenSystem* system);
    ~SelectPlayerScreen() override;

    void on_activated() override;
    void on_calculate() override;
    void on_forward() override;
    void on_back() override;

    // The players' names in list order, the last one logged in selected.
    void fill_list();
    // Closes the list and logs in the player of the row; -1 does nothing.
    void log_in_row(int row);
    void new_player();
    void remove_player();

    vantr::lumora::ListBox& list() const { return *m_list; }
    vantr::lumora::ImageTextPushButton& ok_button() const { return *m_ok; }
    vantr::lumora::ImageTextPushButton& new_player_button() const { return *m_new_player; }
    vantr::lumora::ImageTextPushButton& remove_player_button() const { return *m_remove_player; }

private:
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_ok;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_new_player;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_remove_player;
    std::unique_ptr<vantr::lumora::ListBox> m_list;

    void on_new_player_entered(const std::string& name);
    void on_remove_confirmed();
};

} // namespace vantr::game::gui
