#pragma once

// Screens tried on the demo data as the game has it after loading: the
// resource group "Common" loaded, the single-player controller without its
// start flow, the session told that the skins are in.

#include "DemoDataApp.h"
#include "QuietController.h"

#include "core/SingleSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class BasicScreen;
class Control;
}

namespace menutest {

class DemoScreens : public testing::Test
{
protected:
    void SetUp() override;

    vantr::game::core::SingleSession& session() const { return *controller->session(); }
    // Draws and ticks long enough for a push effect to end.
    void settle();
    void tick(int count = 1);
    // A left click in the middle of the control, as the window hands it over.
    void click(const vantr::lumora::Control& control);
    // The screen's root control and everything on it, drawn.
    std::unique_ptr<Vorn::MemoryImage> picture(vantr::lumora::BasicScreen& screen);

    DemoDataApp app;
    // Where the session keeps the player files; set before SetUp. Empty: the
    // application's folder, which tests have none of.
    std::string user_data_folder;
    std::shared_ptr<QuietController> controller;
};

} // namespace menutest
