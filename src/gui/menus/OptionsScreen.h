#pragma once

#include "gui/app/BasicModalScreen.h"
#include "gui/menus/ScreenWithPushEffect.h"
#include "gui/menus/ScreenSettings.h"
#include "lumora/gui/ImageCheckButton.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Slidebar.h"

#include <functional>
#include <memory>

namespace vantr::game::gui {

// Full screen, 3D acceleration, custom cursors and the two volumes. Each
// change takes effect at once; there is nothing to undo, so OK only closes
// (through the opener, which pops the screen on either answer).
class OptionsScreen : public ScreenWithPushEffect<BasicModalScreen>
{
public:
    enum ButtonId
    {
        kOk = 0,
        kCancel = 1,
    };

    explicit OptionsScreen(ScreenSystem* system);
    ~OptionsScreen() override;

    void set_notify(std::function<void(ButtonId)> notify);

    void on_enabled() override;
    void on_back() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    // Shows the settings again; a display without 3D shows that switch off
    // and closed, whatever was stored.
    void update_controls();

    const ScreenSettings& settings() const { return m_settings; }
    vantr::lumora::ImageCheckButton& full_screen_button() const { return *m_full_screen; }
    vantr::lumora::ImageCheckButton& acceleration_button() const { return *m_acceleration; }
    vantr::lumora::ImageCheckButton& custom_cursors_button() const { return *m_custom_cursors; }
    vantr::lumora::Slidebar& music_slider() const { return *m_music; }
    vantr::lumora::Slidebar& sound_slider() const { return *m_sound; }
    vantr::lumora::ImageTextPushButton& credits_button() const { return *m_credits; }

private:
    ScreenSettings m_settings;
    std::function<void(ButtonId)> m_notify;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_ok;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_cancel;
    std::unique_ptr<vantr::lumora::ImageTextPushButton> m_credits;
    std::unique_ptr<vantr::lumora::Slidebar> m_music;
    std::unique_ptr<vantr::lumora::Slidebar> m_sound;
    std::unique_ptr<vantr::lumora::ImageCheckButton> m_full_screen;
    std::unique_ptr<vantr::lumora::ImageCheckButton> m_acceleration;
    std::unique_ptr<vantr::lumora::ImageCheckButton> m_custom_cursors;
    // Set while the controls are made to show the settings, whose
    // callbacks must not take that for the player's changes.
    bool m_updating = false;

    void report(ButtonId id) const;
    void on_credits();
    void on_switch(void (ScreenSettings::*set)(bool), bool on);
    void on_music_volume(int volume);
    void on_sound_volume(int volume);
    void draw_title(Vorn::Graphics* graphics, const std::string& text_key, int x, int y) const;
};

} // namespace vantr::game::gui
