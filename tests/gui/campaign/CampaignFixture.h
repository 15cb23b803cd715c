#pragma once

// The campaign screens on the demo data, with a logged-in player "Ann" at
// the start of the demo campaign and a quiet controller, so that a test
// pushes the screens it tries itself.

#include "RecordingScreens.h"
#include "menus/DemoDataApp.h"
#include "menus/QuietController.h"

#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace campaigntest {

class CampaignFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    vantr::game::core::SingleSession& session() const { return *controller->session(); }
    vantr::game::core::CampaignProgressBase& progress() const;
    // Runs the screen system for about `seconds` of game ticks.
    void run_for(float seconds);

    template <class Screen>
    Screen* top() const
    {
        return dynamic_cast<Screen*>(app.system->top_screen());
    }

    // The pointer to (x, y); a left press and release there.
    void move_to(int x, int y);
    void click_at(int x, int y);

    menutest::DemoDataApp app;
    std::shared_ptr<menutest::QuietController> controller;
    guitest::RecordingScreens screens;
};

} // namespace campaigntest
