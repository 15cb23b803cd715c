/*
 * Shows the stored settings in switches and sliders, and writes each change by the player straight
 * back. The data goes round through m_settings: update_controls copies it into the controls, and
 * the control callbacks set one value and then call apply. While the controls are being filled,
 * m_updating makes the switch handler ignore the calls this may cause. OK and cancel store
 * nothing; they only report an id to the opener. The titles are not part of the controls and are
 * drawn separately, from skin entries under the same path.
 */
#include "gui/menus/OptionsScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/ScreenFactories.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/options-screen";

} // namespace

OptionsScreen::OptionsScreen(ScreenSystem* system)
    : ScreenWithPushEffect<BasicModalScreen>(system, kPath), m_settings(game_app()),
      m_ok(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/ok")),
      m_cancel(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/cancel")),
      m_credits(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/credits")),
      m_music(std::make_unique<vantr::lumora::Slidebar>(control().widget(), kPath + "/music")),
      m_sound(std::make_unique<vantr::lumora::Slidebar>(control().widget(), kPath + "/sound")),
      m_full_screen(std::make_unique<vantr::lumora::ImageCheckButton>(control(), kPath + "/full-screen")),
      m_acceleration(std::make_unique<vantr::lumora::ImageCheckButton>(control(), kPath + "/acceleration")),
      m_custom_cursors(std::make_unique<vantr::lumora::ImageCheckButton>(control(), kPath + "/custom-cursors"))
{
    m_ok->set_callback([this] { report(kOk); });
    m_cancel->set_callback([this] { report(kCancel); });
    m_credits->set_callback([this] { on_credits(); });
    m_full_screen->set_check_callback([this](bool on) { on_switch(&ScreenSettings::set_full_screen, on); });
    m_acceleration->set_check_callback([this](bool on) { on_switch(&ScreenSettings::set_acceleration_3d, on); });
    m_custom_cursors->set_check_callback([this](bool on) { on_switch(&ScreenSettings::set_custom_cursors, on); });
    m_music->set_callback([this](int volume) { on_music_volume(volume); });
    m_sound->set_callback([this](int volume) { on_sound_volume(volume); });
    // Only the button is hidden: on_back still reports kCancel, so the opener must handle both
    // ids.
    m_cancel->hide();
    update_controls();
}

OptionsScreen::~OptionsScreen() = default;

void OptionsScreen::set_notify(std::function<void(ButtonId)> notify)
{
    m_notify = std::move(notify);
}

void OptionsScreen::report(ButtonId id) const
{
    // Calls a copy, since the opener may close this screen or set another callback while the
    // function is still running.
    if (const std::function<void(ButtonId)> notify = m_notify)
        notify(id);
}

void OptionsScreen::on_enabled()
{
    ScreenWithPushEffect<BasicModalScreen>::on_enabled();
    // The settings may have changed while the screen was disabled, so the controls are filled
    // again each time it is enabled.
    update_controls();
}

void OptionsScreen::on_back()
{
    report(kCancel);
}

void OptionsScreen::update_controls()
{
    m_updating = true;
    m_full_screen->set_checked(m_settings.full_screen());
    m_custom_cursors->set_checked(m_settings.custom_cursors());
    // Without 3D the box is cleared while m_updating is set, so the stored choice survives: a
    // stored true shows as off here, yet m_settings still holds true.
    if (screen_system()->is_3d_supported()) {
        m_acceleration->set_enabled(true);
        m_acceleration->set_checked(m_settings.acceleration_3d());
    } else {
        m_acceleration->set_checked(false);
        m_acceleration->disable();
    }
    m_music->set_value(m_settings.music_volume());
    m_sound->set_value(m_settings.sound_volume());
    m_updating = false;
}

// One handler serves the three switches; `set` names the setter to call. Ticking full screen, for
// example, calls set_full_screen(true) on m_settings and then apply. The early return keeps
// update_controls from storing and applying what it has just read.
void OptionsScreen::on_switch(void (ScreenSettings::*set)(bool), bool on)
{
    if (m_updating)
        return;
    (m_settings.*set)(on);
    m_settings.apply();
}

void OptionsScreen::on_music_volume(int volume)
{
    m_settings.set_music_volume(volume);
    m_settings.apply();
}

void OptionsScreen::on_sound_volume(int volume)
{
    m_settings.set_sound_volume(volume);
    // Dragging would repeat the sample at every step; it is heard once the
    // thumb is let go or the track clicked.
    if (!m_sound->mDragging)
        vantr::lumora::play_sound(vantr::lumora::skin()->string(kPath + "/measuring-sound", "path"));
    m_settings.apply();
}

void OptionsScreen::on_credits()
{
    // The factory may give no screen, in which case the button does nothing.
    if (std::shared_ptr<BasicScreen> credits = create_credits_screen(screen_system()))
        session_controller()->push_screen(credits);
}

// The text_key is appended to kPath as it is and must begin with a slash: "/sound" reads the text
// at "menu/options-screen/sound".
void OptionsScreen::draw_title(Vorn::Graphics* graphics, const std::string& text_key, int x, int y) const
{
    graphics->DrawString(vantr::lumora::skin()->text(kPath + text_key), x, y);
}

void OptionsScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    ScreenWithPushEffect<BasicModalScreen>::on_screen_control_draw(graphics);
    vantr::lumora::Skin& skin = *vantr::lumora::skin();
    // The font and colour set below are undone by PopState, so later drawing does not inherit
    // them. Each path out of this method must keep the pair balanced.
    graphics->PushState();

    graphics->SetFont(skin.path_font(kPath + "/volumes_titles/font"));
    // A volume title takes its colour and position from the "/title" entry, but its text from the
    // entry above it.
    for (const char* volume : {"/sound", "/music"}) {
        const std::string title = kPath + volume + "/title";
        graphics->SetColor(skin.color(title));
        const math::Point2<int> at = skin.position(title);
        draw_title(graphics, volume, at.x, at.y);
    }

    // The three titles share one x, and each follows its own box in height: a box at y = 200 with
    // a font height of 20 puts the title at y = 220. Moving a box in the skin therefore moves its
    // title as well.
    Vorn::Font* font = skin.path_font(kPath + "/check_boxes_titles/font");
    graphics->SetFont(font);
    graphics->SetColor(skin.color(kPath + "/check_boxes_titles"));
    const int x = skin.int_value(kPath + "/check_boxes_titles", "x");
    draw_title(graphics, "/full-screen", x, m_full_screen->position().y + font->Height());
    draw_title(graphics, "/acceleration_3d", x, m_acceleration->position().y + font->Height());
    draw_title(graphics, "/custom_cursors", x, m_custom_cursors->position().y + font->Height());

    graphics->PopState();
}

} // namespace vantr::game::gui
