// The darkening layer over the demo hall: in the alpha path a light pixel
// whose average colour is 30 clears the darkness and 29 leaves it; lights
// reaching past the left and top edges light only what overlaps, at their
// true place, in both paths; the torch follows the pointer but not while
// the level is paused; on a display surface the layer is multiplied onto
// the scene (with and without the 3D device), on a memory image it is
// blended by its alpha.

#include "LevelScreenFixture.h"

#include "framework/graphics/DisplayFixture.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/Lighting.h"
#include "logic/Game.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplaySurface.h"
#include "lumora/ConfigDocument.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vantr::game;

constexpr char kDarkening[] = "data/gui/images/hall_darkening";

class LightingLayer : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        start_hall();
        screen_image.Create(1024, 768);
    }
    void TearDown() override
    {
        set_3d(false);
        LevelScreenFixture::TearDown();
    }

    static void set_3d(bool on) { vantr::lumora::user_config().set_bool("screen/@acceleration_3d", on); }

    // The light of light points and the torch: a square of one grey.
    void write_light(int size, int grey)
    {
        app.write_image("gui/images/LightSource.png", size, size,
                        0xFF000000u | uint32_t(grey) << 16 | uint32_t(grey) << 8 | uint32_t(grey));
    }

    std::unique_ptr<gui::Lighting> make_lighting()
    {
        auto lighting = std::make_unique<gui::Lighting>(desktop());
        lighting->set_darkening(kDarkening);
        return lighting;
    }

    void draw(gui::Lighting& lighting)
    {
        Vorn::Graphics graphics(&screen_image);
        lighting.draw(graphics);
    }

    static uint32_t layer_pixel(const gui::Lighting& lighting, int x, int y)
    {
        return lighting.layer()->GetBits()[y * lighting.layer()->GetWidth() + x];
    }
    static uint32_t alpha(uint32_t pixel) { return pixel >> 24; }
    static uint32_t red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }

    Vorn::MemoryImage screen_image;
};

TEST_F(LightingLayer, ALevelWithoutDarkeningDrawsNothing)
{
    gui::Lighting lighting(desktop());
    lighting.set_darkening("");
    screen_image.FillRect(Vorn::Rect(0, 0, 1024, 768), Vorn::Color(200, 200, 200), Vorn::DRAWMODE_NORMAL);
    lighting.on_init_game_objs();
    draw(lighting);
    EXPECT_FALSE(lighting.has_darkening());
    EXPECT_EQ(screen_image.GetBits()[0] & 0xFFFFFF, 0xC8C8C8u);
}

TEST_F(LightingLayer, AnAverageOf30ClearsTheAlphaDarknessAnd29LeavesIt)
{
    for (const int grey : {29, 30}) {
        write_light(20, grey);
        const auto lighting = make_lighting();
        draw(*lighting);
        ASSERT_EQ(lighting->path(), gui::Lighting::kSoftware);
        const uint32_t dark = alpha(layer_pixel(*lighting, 100, 100));
        ASSERT_NE(dark, 0u);
        lighting->add_light_point({100, 100});
        draw(*lighting);
        EXPECT_EQ(alpha(layer_pixel(*lighting, 100, 100)), grey == 30 ? 0u : dark) << grey;
        EXPECT_NE(alpha(layer_pixel(*lighting, 80, 100)), 0u) << "left of the light";
        lighting->remove_light_point({100, 100});
        draw(*lighting);
        EXPECT_EQ(alpha(layer_pixel(*lighting, 100, 100)), dark) << grey << ": the point is gone";
    }
}

TEST_F(LightingLayer, ALightPastTheTopLeftCornerLightsTheOverlapAtItsTruePlace)
{
    write_light(20, 200);
    // Centred at (5, 5): its top-left lies at (-5, -5).
    const auto software = make_lighting();
    software->add_light_point({5, 5});
    draw(*software);
    EXPECT_EQ(alpha(layer_pixel(*software, 0, 0)), 0u);
    EXPECT_EQ(alpha(layer_pixel(*software, 14, 14)), 0u);
    EXPECT_NE(alpha(layer_pixel(*software, 15, 14)), 0u);
    EXPECT_NE(alpha(layer_pixel(*software, 14, 15)), 0u);

    set_3d(true);
    // The layers the display draws go after it.
    const auto hardware = make_lighting();
    graphicstest::DisplayFixture display(platform::PixelFormat::x8r8g8b8(), 64, 48);
    ASSERT_EQ(display.mResult, 0);
    hardware->add_light_point({5, 5});
    Vorn::Graphics graphics(display.mDisplay->GetScreenImage());
    hardware->draw(graphics);
    ASSERT_EQ(hardware->path(), gui::Lighting::kHardware);
    const uint32_t dark = red(layer_pixel(*hardware, 15, 15));
    EXPECT_LT(dark, 100u) << "the hall's corner";
    EXPECT_EQ(red(layer_pixel(*hardware, 0, 0)), std::min(255u, dark + 200u));
    EXPECT_EQ(red(layer_pixel(*hardware, 14, 14)), std::min(255u, red(layer_pixel(*hardware, 16, 16)) + 200u));
    EXPECT_EQ(red(layer_pixel(*hardware, 14, 15)), red(layer_pixel(*hardware, 15, 14)));
}

TEST_F(LightingLayer, TheTorchFollowsThePointerButNotWhileThePauseLasts)
{
    write_light(20, 255);
    const auto lighting = make_lighting();
    desktop().game().inventory().remove("torch");
    move_to(200, 150);
    draw(*lighting);
    EXPECT_NE(alpha(layer_pixel(*lighting, 200, 150)), 0u) << "no torch carried";

    desktop().game().inventory().add("torch");
    draw(*lighting);
    EXPECT_EQ(alpha(layer_pixel(*lighting, 200, 150)), 0u);
    move_to(600, 150);
    draw(*lighting);
    EXPECT_EQ(alpha(layer_pixel(*lighting, 600, 150)), 0u);
    EXPECT_NE(alpha(layer_pixel(*lighting, 200, 150)), 0u) << "the torch moved on";

    desktop().pause();
    draw(*lighting);
    EXPECT_NE(alpha(layer_pixel(*lighting, 600, 150)), 0u);
    desktop().resume();
}

// The destination pixel of a display: its draw surface read back.
uint32_t surface_pixel(graphicstest::DisplayFixture& display, int x, int y)
{
    if (display.mDisplay->mIs3D)
        display.mDisplay->mD3DInterface->Flush();
    platform::SurfaceDescription d;
    if (display.mDisplay->mDrawSurface->lock(nullptr, d, platform::DDLOCK_WAIT | platform::DDLOCK_READONLY) != 0)
        return 0xDEADBEEF;
    uint32_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(d.surface) + y * d.pitch + x * 4, 4);
    display.mDisplay->mDrawSurface->unlock();
    return value & 0xFFFFFF;
}

TEST_F(LightingLayer, ADisplaySurfaceIsMultipliedInBothDisplayModesAMemoryImageBlended)
{
    set_3d(true);
    for (const bool is_3d : {false, true}) {
        // The layers the display draws (as textures, with 3D) go after it.
        const auto lighting = make_lighting();
        graphicstest::DisplayFixture display(platform::PixelFormat::x8r8g8b8(), 64, 48, is_3d);
        ASSERT_EQ(display.mResult, 0) << is_3d;
        Vorn::DDImage& screen = *display.mDisplay->GetScreenImage();
        screen.FillRect(Vorn::Rect(0, 0, 64, 48), Vorn::Color(0x80, 0x80, 0x80), Vorn::DRAWMODE_NORMAL);
        Vorn::Graphics graphics(&screen);
        lighting->draw(graphics);
        EXPECT_EQ(graphics.GetDrawMode(), Vorn::DRAWMODE_NORMAL) << "the mode is put back";
        const uint32_t grey = red(layer_pixel(*lighting, 10, 10));
        const uint32_t expected = 0x80 * grey / 255;
        EXPECT_NEAR(double(surface_pixel(display, 10, 10) >> 16), double(expected), 1.0) << is_3d;
    }

    // The transition's capture cannot multiply: the alpha darkening, and
    // back to the other path at once on the display.
    const auto lighting = make_lighting();
    screen_image.FillRect(Vorn::Rect(0, 0, 1024, 768), Vorn::Color(0x80, 0x80, 0x80), Vorn::DRAWMODE_NORMAL);
    draw(*lighting);
    EXPECT_EQ(lighting->path(), gui::Lighting::kSoftware);
    const uint32_t a = alpha(layer_pixel(*lighting, 10, 10));
    EXPECT_NEAR(double(red(screen_image.GetBits()[10 * 1024 + 10])), 0x80 * (255.0 - a) / 255.0, 1.5);
}

} // namespace
