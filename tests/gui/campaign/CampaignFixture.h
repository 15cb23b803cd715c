#pragma once

// The campaign screens on the demo data, with a logged-in player "Ann" at
// the start of the demo campaign and a level-action builder that records
// what the campaign opens.

#include "RecordingScreens.h"
#include "menus/DemoScreens.h"

#include "core/CampaignProgressBase.h"

namespace campaigntest {

class CampaignFixture : public menutest::DemoScreens
{
protected:
    void SetUp() override;
    void TearDown() override;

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

    guitest::RecordingScreens screens;
};

} // namespace campaigntest
