// The demo's dark room with the game's own renderers: its two lamps are the
// lighting's light sources; a click on the lamp lights it at once, cutting
// its light into the darkness, and a second click puts it out again while
// the lamp stays a light source. Its fouls let a ghost loose on the scene.
// Lit and held still, it looks the same drawn with 3D and without.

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
#include "platform/window/WindowMessage.h"
#include "gui/app/ScreenSystem.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace vantr::game;

// In the lamp's light, which is 100 pixels square, whatever the lamp's
// picture is fitted to on its place at (250, 480).
constexpr int kLampLightX = 250;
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

    void TearDown() override
    {
        vantr::lumora::user_config().set_bool("screen/@acceleration_3d", false);
        LevelScreenFixture::TearDown();
        platform::display_machine() = {};
    }

    std::shared_ptr<logic::MaterialObj> lamp() { return desktop().game().find_material_obj_by_name("lamp"); }

    // The application's own display, windowed on a 1280 x 1024 desktop of
    // that format, drawing through the 3D device or in software as the
    // user's settings choose. It goes with the application, so that images
    // leave the display's textures when they go; a change of the mode sets
    // it up anew as the application does.
    Vorn::DDInterface& use_display(const platform::PixelFormat& format, bool with3D)
    {
        platform::display_machine() = {};
        platform::display_machine().desktop_width = 1280;
        platform::display_machine().desktop_height = 1024;
        platform::display_machine().desktop_format = format;
        vantr::lumora::user_config().set_bool("screen/@acceleration_3d", with3D);
        if (!app.mDisplay) {
            app.mWidth = 1024;
            app.mHeight = 768;
            app.mDisplay = std::make_unique<Vorn::DDInterface>(app);
            app.mAppImages.mDisplay = app.mDisplay.get();
        }
        Vorn::DDInterface& display = *app.mDisplay;
        display.mIs3D = with3D;
        app.ReleaseImages();
        EXPECT_EQ(display.Init(nullptr, true), Vorn::DDInterface::RESULT_OK) << display.mErrorString;
        EXPECT_EQ(display.mIs3D, with3D);
        app.mAppImages.m3DAccelerated = display.mIs3D;
        app.RestoreImages();
        return display;
    }

    // The level as it stands, drawn into the display's screen; the third
    // frame, when every texture a 3D frame needs is made.
    static std::vector<uint32_t> frame_on(Vorn::DDInterface& display, gui::GameDesktop& desktop)
    {
        Vorn::Graphics graphics(display.GetScreenImage());
        for (int i = 0; i < 3; ++i) {
            desktop.draw(&graphics);
            if (display.mIs3D)
                display.mD3DInterface->Flush();
        }
        const uint32_t* bits = display.GetScreenImage()->GetBits();
        return {bits, bits + 1024 * 768};
    }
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
    Vorn::DDInterface& display = use_display(platform::PixelFormat::r5g6b5(), true);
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

// The room held still with the lamp lit and the torch carried, drawn without
// 3D (the darkening all dark levels share, blended by its alpha) and through
// the 3D device (the room's own darkening multiplied onto the scene), into
// the screens of 5-6-5 and X8R8G8B8 desktops: the pictures agree. A light
// is cut into the alpha at a brightness threshold but added to the multiply
// layer, so they differ at the rims of the lights: the scene's mean grey
// lies within 2 steps, a pixel's channels differ by 4 steps in the mean, and
// less than 0.1 % of the pixels are off by more than 24 steps.
TEST_F(DarkRoom, TheLitRoomLooksAlikeWithAndWithout3D)
{
    lamp()->click();
    desktop().game().inventory().add("torch");
    app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(900, 200));
    for (int i = 0; i < 10; ++i)
        tick();
    // The scene above the panel.
    constexpr int kPixels = 1024 * 660;
    const auto mean_grey = [](const std::vector<uint32_t>& frame) {
        double sum = 0;
        for (int i = 0; i < kPixels; ++i)
            sum += double(((frame[i] >> 16) & 0xFF) + ((frame[i] >> 8) & 0xFF) + (frame[i] & 0xFF)) / 3.0;
        return sum / kPixels;
    };
    for (const platform::PixelFormat& format : {platform::PixelFormat::r5g6b5(), platform::PixelFormat::x8r8g8b8()}) {
        const std::vector<uint32_t> software = frame_on(use_display(format, false), desktop());
        ASSERT_EQ(desktop().lighting()->path(), gui::Lighting::kSoftware);
        const std::vector<uint32_t> accelerated = frame_on(use_display(format, true), desktop());
        ASSERT_EQ(desktop().lighting()->path(), gui::Lighting::kHardware);
        double difference = 0;
        int far_off = 0;
        for (int i = 0; i < kPixels; ++i) {
            int most = 0;
            for (const int shift : {0, 8, 16}) {
                const int step = std::abs(int((software[i] >> shift) & 0xFF) - int((accelerated[i] >> shift) & 0xFF));
                difference += step;
                most = std::max(most, step);
            }
            far_off += most > 24 ? 1 : 0;
        }
        const double software_grey = mean_grey(software);
        EXPECT_NEAR(mean_grey(accelerated), software_grey, 2.0) << format.bit_count << " bits";
        EXPECT_GT(software_grey, 30.0) << "the room shows";
        EXPECT_LE(difference / (3.0 * kPixels), 4.0) << format.bit_count << " bits";
        EXPECT_LT(far_off, kPixels / 1000) << format.bit_count << " bits";
    }
}

} // namespace
