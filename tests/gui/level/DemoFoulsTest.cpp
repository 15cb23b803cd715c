// The fouls on the demo data: its common skin names the blot foul, whose
// blots the builder draws and which a zigzag of the pointer wipes away; a
// ghost on the scene reads its wave from the main skin.

#include "FoulWorld.h"
#include "menus/DemoScreens.h"

#include "core/Foul.h"
#include "core/Profile.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/FoulStart.h"
#include "logic/TestLevel.h"

#include <gtest/gtest.h>

namespace {

class DemoFoulsTest : public menutest::DemoScreens
{
protected:
    void SetUp() override
    {
        DemoScreens::SetUp();
        auto profile = std::make_shared<vantr::game::core::Profile>("Ann");
        app.profile_list.add(profile);
        session().set_current_profile(profile);
        level.start();
        desktop = std::make_unique<foultest::TestFoulDesktop>(level.game, app.system.get());
    }
    void TearDown() override { desktop.reset(); }

    logic_test::TestLevel level;
    std::unique_ptr<foultest::TestFoulDesktop> desktop;
};

TEST_F(DemoFoulsTest, BlotsCoverTheSceneUntilAZigzagOfThePointerWipesThemAway)
{
    ASSERT_EQ(session().foul().type, vantr::game::core::foul_blot);
    desktop->box = {0, 0, 1024, 600};
    vantr::game::gui::start_foul(*desktop);
    const auto& blot = desktop->blot();
    ASSERT_TRUE(blot.shown());
    EXPECT_GT(blot.visible_count(), 0);
    EXPECT_FALSE(desktop->scene_accepts_clicks);

    for (int y = 0; y <= 600 && blot.shown(); y += 30) {
        for (int x = 0; x <= 1024 && blot.shown(); x += 32) {
            desktop->pointer = {(y / 30) % 2 ? 1024 - x : x, y};
            desktop->blot().update(0.033f);
        }
    }
    EXPECT_FALSE(blot.shown());
    EXPECT_TRUE(desktop->scene_accepts_clicks);
}

TEST_F(DemoFoulsTest, AGhostOnTheSceneWaves)
{
    vantr::game::gui::Ghost ghost(desktop.get(), 1.0f);
    EXPECT_NO_THROW(ghost.set_wave(true));
}

} // namespace
