// The demo's dark room with the game's own renderers: its two lamps are the
// lighting's light sources; a click on the lamp lights it at once, cutting
// its light into the darkness, and a second click puts it out again while
// the lamp stays a light source. Its fouls let a ghost loose on the scene.

#include "LevelScreenFixture.h"

#include "core/LevelLocation.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/FoulBlot.h"
#include "gui/level/FoulStart.h"
#include "gui/level/GameScreen.h"
#include "gui/render/SceneRenderers.h"
#include "gui/render/Lighting.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/device3d/Texture3D.h"
#include "platform/display/DisplayMachine.h"

#include <gtest/gtest.h>

namespace {

using namespace vantr::game;

// In the lamp's light, which is 100 pixels square, whatever the lamp's
// picture is fitted to on its place at (60, 480).
constexpr int kLampLightX = 60;
constexpr int kLampLightY = 420;

class DarkRoom : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        // The game's own parts; the lamp's light, as the test's folder has it.
        parts.reset();
        app.write_image("gui/lightings/lamp_glow.png", 100, 100, 0xFFFFFFFFu);
        static const core::LevelLocation dark_room(vantr::InternedString("1;2"), "dark_room");
        screen = std::make_shared<gui::GameScreen>(app.system.get(), dark_room);
        controller->push_screen(screen);
        tick();
        wait_for_level();
    }

    uint32_t darkness_at(int x, int y)
    {
        Vorn::MemoryImage frame;
        frame.Create(1024, 768);
        Vorn::Graphics graphics(&frame);
        desktop().draw(&graphics);
        const auto& layer = desktop().lighting()->layer();
        return layer ? layer->GetBits()[y * layer->GetWidth() + x] >> 24 : 0u;
    }

    std::shared_ptr<logic::MaterialObj> lamp() { return desktop().game().find_material_obj_by_name("lamp"); }
};

TEST_F(DarkRoom, AClickSwitchesTheLampsLightInTheDarkness)
{
    ASSERT_TRUE(desktop().is_enabled());
    gui::Lighting& lighting = *desktop().lighting();
    ASSERT_TRUE(lighting.has_darkening());
    EXPECT_EQ(lighting.light_source_count(), 2u) << "the lamp and the lantern";
    ASSERT_TRUE(lamp());
    ASSERT_FALSE(lamp()->light_on());
    const uint32_t dark = darkness_at(kLampLightX, kLampLightY);
    EXPECT_NE(dark, 0u);

    lamp()->click();
    ASSERT_TRUE(lamp()->light_on());
    EXPECT_EQ(darkness_at(kLampLightX, kLampLightY), 0u);

    lamp()->click();
    ASSERT_FALSE(lamp()->light_on());
    EXPECT_EQ(darkness_at(kLampLightX, kLampLightY), dark);
    EXPECT_EQ(lighting.light_source_count(), 2u);
}

TEST_F(DarkRoom, AFoulLetsAGhostLooseOnTheScene)
{
    darkness_at(0, 0);  // the panel shows the ghosts it holds as it draws
    const std::size_t renderers = desktop().scene_renderers().list().size();
    gui::start_foul(desktop());
    EXPECT_EQ(desktop().scene_renderers().list().size(), renderers + 1);
    EXPECT_EQ(desktop().scene_renderers().ghosts().size(), 1u);
    EXPECT_FALSE(desktop().scene_accepts_clicks());
    EXPECT_FALSE(desktop().blot().shown()) << "the game's own blot stays off";
}

// The level held still (pointer, lamps and torch as they are) and drawn
// through the 3D device: its textures are made for the first frames (one
// picture shows from the second on) and kept through the rest of a hundred.
TEST_F(DarkRoom, AStillLevelThrough3DConvertsNoTextureAfterItsFirstFrame)
{
    // The machine's display goes back to its defaults also when an assertion ends the test.
    struct DefaultDisplayAfter
    {
        ~DefaultDisplayAfter() { platform::display_machine() = {}; }
    } default_display_after;
    platform::display_machine() = {};
    platform::display_machine().desktop_width = 1280;
    platform::display_machine().desktop_height = 1024;
    platform::display_machine().desktop_format = platform::PixelFormat::r5g6b5();
    // The application's own display (it goes with the application), so
    // that images leave the display's textures when they go.
    app.mWidth = 1024;
    app.mHeight = 768;
    app.mDisplay = std::make_unique<Vorn::DDInterface>(app);
    Vorn::DDInterface& display = *app.mDisplay;
    app.mAppImages.mDisplay = &display;
    display.mIs3D = true;
    ASSERT_EQ(display.Init(nullptr, true), Vorn::DDInterface::RESULT_OK) << display.mErrorString;
    ASSERT_TRUE(display.mIs3D);
    lamp()->click();
    desktop().game().inventory().add("torch");
    for (int i = 0; i < 10; ++i)
        tick();
    Vorn::Graphics graphics(display.GetScreenImage());
    const auto frame = [&] {
        tick();
        desktop().draw(&graphics);
        display.mD3DInterface->Flush();
    };
    frame();
    frame();
    const uint64_t first = platform::Texture3D::conversions();
    EXPECT_GT(first, 0u);
    for (int i = 2; i < 100; ++i)
        frame();
    EXPECT_EQ(platform::Texture3D::conversions() - first, 0u);
}

} // namespace
