#pragma once

// The screens of the campaign's actions and of the results on the demo
// data: the single-player controller without its start flow, the resource
// group "Common" loaded, the session told that the skins are in.

#include "menus/DemoDataApp.h"
#include "menus/QuietController.h"

#include "core/SingleSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class BasicScreen;
class Control;
}

namespace questtest {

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

    menutest::DemoDataApp app;
    std::shared_ptr<menutest::QuietController> controller;
};

} // namespace questtest
