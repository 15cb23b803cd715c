#pragma once

// The level screen on the demo hall with the session's player files in a
// folder of the test's own, so that automatic saves, restart snapshots and
// results are written and read as in the game.

#include "LevelScreenFixture.h"

#include "gui/ScreenSystem.h"
#include "gui/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "support/TempDir.h"

#include <chrono>
#include <memory>
#include <thread>

namespace leveltest {

class LevelSavesFixture : public LevelScreenFixture
{
protected:
    void SetUp() override
    {
        user_data_folder = user_folder.path().string() + "/";
        LevelScreenFixture::SetUp();
    }

    // The hall pushed and ticked until its loading screen is gone (and the
    // pause screen of a restored level has come up).
    void open_hall()
    {
        screen = std::make_shared<vantr::game::gui::GameScreen>(app.system.get(), hall());
        controller->push_screen(screen);
        settle_level();
    }
    // Ticks until the level, started or restarted, runs: the loading screen
    // stays up for a least time of the real clock.
    void settle_level()
    {
        for (int i = 0; i < 1000 && !(desktop().is_prepared() && desktop().is_enabled() &&
                                      app.system->no_pending_changes());
             ++i) {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        settle();
    }

    testsupport::TempDir user_folder;
};

} // namespace leveltest
