// The blot foul: more and larger blots with every foul of a level, a layer
// as large as the scene, and the pointer wiping it until no blot pixel is
// left visible.

#include "FoulWorld.h"

#include "framework/graphics/MemoryImage.h"
#include "platform/system/Rand.h"

#include <gtest/gtest.h>

namespace {

using vantr::game::gui::FoulBlot;

int visible_pixels(const FoulBlot& blot)
{
    Vorn::MemoryImage& image = *blot.image();
    const std::uint32_t* bits = image.GetBits();
    int count = 0;
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        count += int(bits[i] >> 24) >= 100;
    return count;
}

TEST(FoulBlot, BlotsAndTheirScaleGrowWithTheFoulsOfTheLevel)
{
    foultest::FoulWorld world("type=\"blot\"");
    const FoulBlot& blot = world.desktop->blot();
    struct Case
    {
        unsigned starts;
        int blots;
        float scale;
    };
    const Case cases[] = {{1, 1, 0.25f}, {2, 2, 0.25f}, {3, 3, 0.25f}, {4, 3, 0.5f},
                          {5, 3, 0.75f}, {6, 3, 1.0f},  {9, 3, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(blot.blots_for(c.starts), c.blots) << c.starts;
        EXPECT_FLOAT_EQ(blot.scale_for(c.starts), c.scale) << c.starts;
    }
}

TEST(FoulBlot, TheFirstFoulShowsOneQuarterSizeBlotTheFourthThreeAtHalfSize)
{
    foultest::FoulWorld world("type=\"blot\"");
    world.write_blot(0, 40, 40);
    auto& desktop = *world.desktop;
    FoulBlot& blot = desktop.blot();
    platform::srand(5);
    blot.start();
    ASSERT_TRUE(blot.image());
    EXPECT_EQ(blot.image()->GetWidth(), 400);
    EXPECT_EQ(blot.image()->GetHeight(), 300);
    EXPECT_EQ(blot.visible_count(), 10 * 10);
    EXPECT_EQ(visible_pixels(blot), 10 * 10);

    for (int i = 0; i < 3; ++i)
        blot.start();
    EXPECT_EQ(blot.starts(), 4u);
    // Three 20 x 20 blots, overlapping or not.
    EXPECT_GE(blot.visible_count(), 20 * 20);
    EXPECT_LE(blot.visible_count(), 3 * 20 * 20);
    EXPECT_EQ(blot.visible_count(), visible_pixels(blot));

    // A level started afresh counts from the first foul again.
    blot.reset_starts();
    blot.start();
    EXPECT_EQ(blot.visible_count(), 10 * 10);
}

TEST(FoulBlot, ThePointerWipesWhatItPassesAndTheFoulEndsWithTheLastVisiblePixel)
{
    foultest::FoulWorld world("type=\"blot\"");
    world.write_blot(0, 40, 40);
    auto& desktop = *world.desktop;
    // A scene box one pixel larger than the blot leaves it one place: (0, 0).
    desktop.box = {100, 50, 111, 61};
    FoulBlot& blot = desktop.blot();
    desktop.pointer = {0, 0};  // outside the scene
    blot.start();
    ASSERT_EQ(blot.visible_count(), 100);
    EXPECT_FALSE(desktop.scene_accepts_clicks);

    // Outside the layer nothing is touched.
    desktop.pointer = {50, 20};
    blot.update(0.033f);
    EXPECT_EQ(blot.visible_count(), 100);

    // Arriving wipes along the way; standing still then wipes nothing more.
    desktop.pointer = {105, 55};
    blot.update(0.033f);
    const int after_arrival = blot.visible_count();
    EXPECT_LT(after_arrival, 100);
    EXPECT_EQ(after_arrival, visible_pixels(blot));
    for (int i = 0; i < 3; ++i)
        blot.update(0.033f);
    EXPECT_EQ(blot.visible_count(), after_arrival);

    // A stroke lowers the count by exactly the pixels that stopped showing.
    desktop.pointer = {105, 60};
    blot.update(0.033f);
    EXPECT_LT(blot.visible_count(), after_arrival);
    EXPECT_EQ(blot.visible_count(), visible_pixels(blot));
    EXPECT_TRUE(blot.shown());

    for (const auto& p : {vantr::math::Point2<int>{100, 50}, {110, 50}, {110, 60}, {100, 60}, {100, 50}}) {
        desktop.pointer = p;
        blot.update(0.033f);
    }
    EXPECT_LE(blot.visible_count(), 0);
    EXPECT_FALSE(blot.shown());
    EXPECT_TRUE(desktop.scene_accepts_clicks);
}

TEST(FoulBlot, FaintOrOversizedBlotsNeedNoWiping)
{
    foultest::FoulWorld world("type=\"blot\"");
    // Half-transparent blots stay below the visible alpha of 100.
    world.app.write_image("data/Gui/Game/Fouls/FoulBlot/blot_0.png", 40, 40, 0x32000000u);
    auto& desktop = *world.desktop;
    FoulBlot& blot = desktop.blot();
    blot.start();
    EXPECT_EQ(blot.visible_count(), 0);
    blot.update(0.033f);
    EXPECT_FALSE(blot.shown());
    EXPECT_TRUE(desktop.scene_accepts_clicks);

    // A blot as large as the scene has no room and is left out.
    desktop.box = {0, 0, 10, 10};
    blot.start();
    EXPECT_EQ(blot.visible_count(), 0);
}

} // namespace
