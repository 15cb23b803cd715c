#pragma once

#include "gui/GameAppBase.h"

#include <memory>
#include <string>

namespace vantr::lumora {
class LogoFaderScreen;
class MusicPlaylist;
class ScreenSystem;
}

// The game's application: after the shell's start-up it reads the language,
// builds the skins, loads the resource group "Init", opens the property
// files of the data folder and starts the music; the first tick shows the
// logos, and the game ends once no screen is left and none is queued.
class GameApp : public vantr::game::GameAppBase
{
public:
    GameApp();
    ~GameApp() override;

    void InitApp() override;
    bool RunUntilUpdate() override;
    bool should_quit() override;
    vantr::lumora::ScreenSystem* create_screen_system() override;

    vantr::game::gui::ScreenSystem* game_screen_system() const override;
    vantr::game::core::Profiles& profiles() override;
    void do_exit() override;
    void set_pause_sleep(bool on) override;
    void set_playlist(const std::string& name, bool random) override;
    void stop_music() override;
    void on_resources_loaded() override;
    const std::string& product_name() const override;
    const std::string& product_version() const override;
    const std::string& publisher_folder() const override;
    const std::string& language() const override;
    const std::string& data_folder() const override;
    std::string data_path(const std::string& name) const override;
    std::string stats_path() const override;

private:
    std::unique_ptr<vantr::game::core::Profiles> m_profiles;
    std::string m_data_folder;
    std::unique_ptr<vantr::lumora::ScreenSystem> m_screen_system;
    std::unique_ptr<vantr::lumora::LogoFaderScreen> m_logos;
    std::unique_ptr<vantr::lumora::MusicPlaylist> m_playlist;

    // Sets up the skins from the data folder and names the window.
    void create_skins();
    void show_logos();
};
