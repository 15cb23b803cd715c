/*
 * Builds input scripts shared by the run tests and compares a recording with its playback.
 * first_start_named takes a new player to the main menu, leave appends the exit from there, and
 * expect_same_playback replays the demo in the game's copy.
 */
#include "RunSteps.h"

#include "GameCopy.h"
#include "RecordedRun.h"
#include "Screenshot.h"

#include "gui/screens/ConfirmCloseGameScreen.h"
#include "gui/screens/MainMenuScreen.h"
#include "gui/screens/NewPlayerScreen.h"
#include "platform/window/KeyTable.h"

#include <gtest/gtest.h>

namespace maintest {

namespace gui = vantr::game::gui;

bool some_screen(vantr::game::GameApp& app)
{
    // The screen system is tested first, so a null one gives false.
    return app.game_screen_system() && app.game_screen_system()->top_screen() != nullptr;
}

// The right and bottom edges are excluded: left 10 and right 12 examine columns 10 and 11.
bool shows_colour(const Screenshot& shot, int left, int top, int right, int bottom, std::uint32_t rgb)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (near_colour(shot.rgb(x, y), rgb))
                return true;
    return false;
}

InputScript first_start_named(const std::string& name)
{
    InputScript script;
    script.when("the first logo", some_screen, 20)
        .key(platform::VK_SPACE)
        .when("the new player's name", top_is<gui::NewPlayerScreen>())
        .type(name)
        .key(platform::VK_RETURN)
        .when("the greeting", top_is<gui::MainMenuScreen>());
    return script;
}

// Expects the main menu on top; its screenshot of the question adds one to the run's count.
InputScript& leave(InputScript& script)
{
    return script.click(kMenuX, kExitY)
        .move(kRestX, kRestY)
        .when("the question", top_is<gui::ConfirmCloseGameScreen>())
        .screenshot()
        .press(platform::VK_RETURN);
}

void expect_same_playback(GameCopy& copy, const RecordedRun& run, const std::string& demo)
{
    EXPECT_EQ(copy.run("-play -fastforward -demofile='" + demo + "'"), 0) << testsupport::read_file(copy.output());
    EXPECT_EQ(copy.update_count(), run.updates) << testsupport::read_file(copy.output());
    const std::vector<std::string> shots = copy.screenshots();
    // A differing count returns here, keeping the loop's index within both lists.
    ASSERT_EQ(shots.size(), run.screenshots.size());
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_TRUE(shots[i] == run.screenshots[i]) << "screenshot " << i + 1 << " differs";
}

} // namespace maintest
