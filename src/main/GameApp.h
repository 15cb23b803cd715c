#pragma once

#include "gui/app/GameAppBase.h"

#include <memory>
#include <string>

class ProductProperties;

namespace vantr::lumora {
class MusicPlaylist;
}

namespace vantr::game {

// The game's application. It decides the order of the whole run: where the
// player's files live, which data files name the product, the publisher and
// the language; in which order configurations, skins, texts, resources and
// the object catalogue come up; and in which order everything is written
// back and torn down at the end (statistics, screens, skin, music,
// profiles, then the shell).
class GameApp : public GameAppBase
{
public:
    // Mounts the data archive and names the product from
    // "data/properties.xml"; throws std::runtime_error "Cannot open
    // data/properties.xml" when the file is missing.
    GameApp();
    // The product as given, for a run without the properties file; the
    // archive is mounted all the same.
    explicit GameApp(const ProductProperties& product);
    ~GameApp() override;

    void InitApp() override;
    // The window is made in the configured mode at once, not made windowed
    // first and made again full screen.
    // The configuration is read by then, the command line (which may ask
    // for a crash) not yet: the crash reporter takes its server here.
    void BeforeInitHook() override;
    void BeforeScreenSetupHook() override;
    bool RunUntilUpdate() override;
    void PresentFrame(const Vorn::Rect* rect) override;
    void GotFocus() override;
    void LostFocus() override;
    bool should_quit() override;
    vantr::lumora::ScreenSystem* create_screen_system() override;
    bool on_close_request() override;

    gui::ScreenSystem* game_screen_system() const override;
    core::Profiles& profiles() override;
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

    // Normalises the text (DataFolder) and keeps it as the data folder.
    void set_data_folder(const std::string& text);
    void save_stats() const;
    void load_stats();
    bool exiting() const { return m_exit; }
    bool pause_sleep() const { return m_pause_sleep; }

private:
    // "data/@path"; where the player's copy of the configuration names a
    // folder outside the game's and the player's folders, the shipped one.
    std::string data_folder_setting() const;

    bool m_exit = false;
    std::unique_ptr<core::Profiles> m_profiles;
    std::unique_ptr<gui::ScreenSystem> m_screen_system;
    std::unique_ptr<vantr::lumora::MusicPlaylist> m_playlist;
    bool m_pause_sleep = false;
    std::string m_data_folder;

    // The identity the framework keeps its settings and the player's files
    // under, then the profiles list.
    void set_product(const ProductProperties& product);
    void create_skins();
    void send_action(int id);
};

} // namespace vantr::game
