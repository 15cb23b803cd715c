#pragma once

#include "lumora/gui/BasicScreen.h"

#include <string>

namespace vantr::game::gui {

class ScreenSystem;
class SessionControllerBase;

// The base of every game screen: its background music and the closed flag
// through which the session controller frees a popped screen. The music is
// the common skin's "playlist" at the screen's path ("playlist_random" for
// the order); it changes only when a screen names another playlist.
class BasicScreen : public vantr::lumora::BasicScreen
{
public:
    BasicScreen(ScreenSystem* system, const std::string& skin_path);
    ~BasicScreen() override;

    void on_activated() override;
    void on_popped() override;

    // Stores and applies at once when the name differs.
    void set_playlist(const std::string& name);
    void set_playlist_random(bool random);
    const std::string& playlist() const { return m_music.name; }
    bool playlist_random() const { return m_music.random; }
    bool closed() const { return m_closed; }

    // Null once the screen system is gone.
    ScreenSystem* screen_system() const;
    SessionControllerBase* session_controller() const;

private:
    struct Music
    {
        std::string name;
        bool random = false;
    };
    Music m_music;
    bool m_closed = false;

    void apply_playlist() const;
};

} // namespace vantr::game::gui
