#pragma once

#include "vantr/lumora/App.h"

#include <memory>

namespace vantr::lumora {
class LogoFaderScreen;
class MusicPlaylist;
class ScreenSystem;
}

// The game's application: after the shell's start-up it reads the language,
// builds the skins, loads the resource group "Init", opens the property
// files of the data folder and starts the music; the first tick shows the
// logos, and the game ends once no screen is left and none is queued.
class GameApp : public vantr::lumora::App
{
public:
    GameApp();
    ~GameApp() override;

    void InitApp() override;
    bool RunUntilUpdate() override;
    bool should_quit() override;
    vantr::lumora::ScreenSystem* create_screen_system() override;

private:
    std::unique_ptr<vantr::lumora::ScreenSystem> m_screen_system;
    std::unique_ptr<vantr::lumora::LogoFaderScreen> m_logos;
    std::unique_ptr<vantr::lumora::MusicPlaylist> m_playlist;

    // Sets up the skins from the data folder and names the window.
    void create_skins();
    void show_logos();
};
