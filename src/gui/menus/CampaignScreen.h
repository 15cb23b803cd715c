#pragma once

#include "gui/app/BasicScreen.h"
#include "gui/app/CampaignManager.h"
#include "vantr/InternedString.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class ImageTextPushButton;
class TextSpot;
}

namespace vantr::game::core {
class CampaignProgressBase;
}

namespace vantr::game::gui {

class ImageCache;
class LevelActionScreens;
class LevelButton;

// The campaign map: the current chapter's background with a button for every
// level open to play. A click hands the level to the screen's campaign
// manager, whose action screens come up above the map; when the level's
// actions are over the buttons are rebuilt, and once no level is open the
// map gives way to the best results.
class CampaignScreen : public BasicScreen
{
public:
    static constexpr char kSkinPath[] = "menu/campaign";

    // With `resume` the player's current level starts on the first
    // activation, behind hidden controls. Action screens come from `screens`
    // (the game's builder when null).
    CampaignScreen(ScreenSystem* system, bool resume, LevelActionScreens* screens = nullptr);
    ~CampaignScreen() override;

    void on_activated() override;
    void on_calculate() override;
    // Escape: back to the main menu.
    void on_back() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    // The logged-in player's progress; none, with its soft check, without one.
    core::CampaignProgressBase* campaign_progress() const;
    CampaignManager& campaign_manager() { return m_campaign_manager; }
    const std::vector<std::shared_ptr<LevelButton>>& level_buttons() const { return m_level_buttons; }
    vantr::lumora::ImageTextPushButton& back_button() const { return *m_back; }
    const std::shared_ptr<Vorn::MemoryImage>& background() const { return m_background; }

private:
    bool m_resume;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_back;
    std::unique_ptr<vantr::lumora::TextSpot> m_choose_level_text;
    std::unique_ptr<vantr::lumora::TextSpot> m_chosen_level_text;
    std::shared_ptr<Vorn::MemoryImage> m_background;
    std::vector<std::shared_ptr<LevelButton>> m_level_buttons;
    bool m_rebuild_buttons = true;
    bool m_start_first_open_level = false;
    float m_foreground_alpha = 255.0f;
    CampaignManager m_campaign_manager;
    std::unique_ptr<ImageCache> m_images;

    std::shared_ptr<Vorn::MemoryImage> get_background() const;
    void rebuild_level_buttons();
    std::shared_ptr<LevelButton> create_level_button(const InternedString& level_id);
    void on_level_button(const std::string& level_id);
    void show_game_break();
    void on_game_break_button(int id);
    void draw_foreground(Vorn::Graphics& graphics);
    void draw_back_brackets(Vorn::Graphics& graphics);
};

} // namespace vantr::game::gui
