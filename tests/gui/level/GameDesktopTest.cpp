// The level desktop on the demo hall: the level's start behind the loading
// screen, one renderer per object, the default best results, the darkening
// image, the renderers of changed objects.

#include "LevelScreenFixture.h"

#include "core/LevelLocation.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "gui/ScreenSystem.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/screens/LevelLoadingScreen.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"

#include <gtest/gtest.h>

namespace {

using namespace vantr::game;
using leveltest::LevelScreenFixture;

class GameDesktopTest : public LevelScreenFixture
{
};

TEST_F(GameDesktopTest, TheLevelStartsBehindItsLoadingScreen)
{
    screen = std::make_shared<gui::GameScreen>(app.system.get(), hall());
    controller->push_screen(screen);
    tick(2);
    ASSERT_NE(dynamic_cast<gui::LevelLoadingScreen*>(app.system->top_screen()), nullptr);
    EXPECT_FALSE(desktop().is_enabled());
    EXPECT_EQ(parts->panel->buttons_hidden, 1);
    EXPECT_TRUE(desktop().is_prepared());
    wait_for_level();
    ASSERT_EQ(app.system->top_screen(), screen.get());
    EXPECT_TRUE(desktop().is_enabled());
    std::size_t materials = 0;
    for (const auto& obj : desktop().game().objs())
        materials += dynamic_cast<logic::MaterialObj*>(obj.get()) != nullptr;
    EXPECT_GT(materials, 0u);
    std::size_t built = 0;
    for (const auto& renderer : parts->made)
        built += renderer.lock() && renderer.lock()->caches_built == 1;
    EXPECT_GE(built, materials) << "every object's pictures are made behind the loading screen";
}

} // namespace
