#pragma once

// The dialogs on the demo game's own skin: the English skin and the common
// skin of the data folder, fonts and the sliders' thumbs as resources, and
// a screen system whose controller holds a session keeping its player
// files in the test's folder.

#include "GuiTestApp.h"

#include "core/SingleSession.h"
#include "gui/app/SessionControllerBase.h"
#include "lumora/ResourceManager.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

// Records what the dialogs ask of the application.
class DialogApp : public guitest::GuiTestApp
{
public:
    void set_pause_sleep(bool on) override { pause_sleeps.push_back(on); }
    void ChangeScreenMode(bool windowed, bool, bool) override { windowed_modes.push_back(windowed); }
    std::vector<bool> pause_sleeps;
    std::vector<bool> windowed_modes;
};

// The resources the dialogs' skin names, as if their group had loaded.
class DialogResources : public vantr::lumora::ResourceManager
{
public:
    explicit DialogResources(Vorn::ResourceAppHooks& app);
};

class DialogController : public vantr::game::gui::SessionControllerBase
{
public:
    // The player files go to `user_data_folder` (ending in a separator).
    DialogController(vantr::game::gui::ScreenSystem* system, vantr::game::core::Profiles* profiles,
                     const std::string& user_data_folder);
    ~DialogController() override;

private:
    vantr::game::core::SingleSession m_session;
};

class DialogFixture : public testing::Test
{
protected:
    DialogFixture();
    ~DialogFixture() override;

    // One tick of the screen system.
    void tick();
    // Draws and ticks long enough for any push effect to end.
    void settle();
    // Pushes the dialog modally and settles it on top.
    void show(vantr::lumora::BasicScreen& screen);
    void add_players(const std::vector<std::string>& names);
    // Input as the window hands it over: a key press and release, a left
    // click in the middle of a control.
    void key(int virtual_key);
    void click(const vantr::lumora::Control& control);
    vantr::game::core::SingleSession& session() { return *controller->session(); }

    DialogApp app;
    std::unique_ptr<DialogResources> resources;
    std::shared_ptr<DialogController> controller;
};

} // namespace dialogtest
