/*
 * Gives a screen its playlist and its closed flag. The constructor reads the playlist from the
 * common skin, on_activated hands it to the application, and on_popped marks the screen closed for
 * good.
 */
#include "gui/app/BasicScreen.h"

#include "gui/app/GameAppBase.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

BasicScreen::BasicScreen(ScreenSystem* system, const std::string& skin_path)
    : vantr::lumora::BasicScreen(system, skin_path)
{
    if (auto* common = vantr::lumora::common_skin()) {
        common->string_if_exists(skin_path, "playlist", m_music.name);
        m_music.random = common->bool_value(skin_path, "playlist_random");
    }
}

BasicScreen::~BasicScreen() = default;

void BasicScreen::on_activated()
{
    vantr::lumora::BasicScreen::on_activated();
    apply_playlist();
}

void BasicScreen::on_popped()
{
    vantr::lumora::BasicScreen::on_popped();
    m_closed = true;
}

void BasicScreen::set_playlist(const std::string& name)
{
    // A random setting changed under the same name is not applied here, so call
    // set_playlist_random before set_playlist when both change.
    if (name == m_music.name)
        return;
    m_music.name = name;
    apply_playlist();
}

void BasicScreen::set_playlist_random(bool random) { m_music.random = random; }

ScreenSystem* BasicScreen::screen_system() const
{
    // The cast holds because the constructor accepts only this namespace's ScreenSystem.
    return static_cast<ScreenSystem*>(vantr::lumora::BasicScreen::screen_system());
}

SessionControllerBase* BasicScreen::session_controller() const
{
    ScreenSystem* system = screen_system();
    return system ? system->session_controller().get() : nullptr;
}

// The application keeps the music playing when the name is the one it plays.
void BasicScreen::apply_playlist() const
{
    // A screen without a playlist leaves the current music alone.
    if (!m_music.name.empty())
        game_app().set_playlist(m_music.name, m_music.random);
}

} // namespace vantr::game::gui
