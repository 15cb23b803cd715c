#pragma once

// The game's application as the screens see it, without the executable:
// it records what they ask of it, runs a game screen system over a widget
// manager without a window, and builds skins and image files in a folder of
// its own, which is the current folder while it lives.

#include "core/Profiles.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/ScreenSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantr::lumora {
class Control;
}

namespace guitest {

class GuiTestApp : public vantr::game::GameAppBase
{
public:
    GuiTestApp();
    ~GuiTestApp() override;

    vantr::game::gui::ScreenSystem* game_screen_system() const override { return system.get(); }
    vantr::game::core::Profiles& profiles() override { return profile_list; }
    void do_exit() override { ++exits; }
    void set_pause_sleep(bool) override {}
    void set_playlist(const std::string& name, bool random) override { playlists.emplace_back(name, random); }
    void stop_music() override {}
    void on_resources_loaded() override {}
    const std::string& product_name() const override { return m_none; }
    const std::string& product_version() const override { return m_none; }
    const std::string& publisher_folder() const override { return m_none; }
    const std::string& language() const override { return m_none; }
    const std::string& data_folder() const override { return m_none; }
    std::string data_path(const std::string& name) const override { return name; }
    std::string stats_path() const override { return m_none; }
    bool should_quit() override { return false; }
    vantr::lumora::ScreenSystem* create_screen_system() override { return system.get(); }

    // The main and common skins from element bodies (both under the root "menu").
    void make_skins(const std::string& skin_body, const std::string& common_body = "");
    // A flat-coloured PNG at the folder's relative path (with extension).
    void write_image(const std::string& path, int width, int height, uint32_t color);
    // Builds the screen system; its single-player controller waits for a tick.
    void make_screen_system();
    // A left click in the middle of the control, through the screen system.
    void click(const vantr::lumora::Control& control);

    testsupport::TempDir folder;
    vantr::game::core::Profiles profile_list;
    std::unique_ptr<vantr::game::gui::ScreenSystem> system;
    std::vector<std::pair<std::string, bool>> playlists;
    int exits = 0;

private:
    std::filesystem::path m_old_folder;
    std::string m_none;
};

} // namespace guitest
