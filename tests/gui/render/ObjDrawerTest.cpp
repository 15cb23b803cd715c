// One object's pictures: prepared once per presentation and parameters,
// recoloured from the source on a change, a region recoloured again, the
// plain or the warped path, animations restarting when shown again, the
// truncating pixel hit test, the scrolling of a cyclic presentation and a
// presentation without a picture.

#include "TestDrawerSource.h"

#include "gui/render/ObjDrawer.h"
#include "logic/PresentationData.h"

#include "framework/graphics/Graphics.h"
#include "framework/raster/TriangleFillerTable.h"

#include <gtest/gtest.h>

namespace {

using drawertest::filled;
using drawertest::Image;
using drawertest::pixel;
using drawertest::set_pixel;
using drawertest::TestDrawerSource;
using vantr::game::gui::ObjDrawer;
using vantr::game::logic::TextureQuad;
using vantr::math::Point2;

// Drives one ObjDrawer over a test source that hands out small generated pictures and counts how
// often each name is loaded. The tests either ask presentation_cache directly for the prepared
// picture or draw into a black 200 x 200 target, and then look at pixels, load counts, frame
// indices or hits. The box helper supplies the drawing parameters: an upright rectangle from the
// origin, whose separate angle turns the texture and not the corners. Hit tests, animation and
// scrolling depend on an earlier draw, so those tests draw before they update or ask.
TextureQuad box(float width, float height, float angle = 0)
{
    TextureQuad quad;
    quad.corners = {Point2<float>{0, 0}, {width, 0}, {width, height}, {0, height}};
    quad.angle = angle;
    return quad;
}

class ObjDrawerTest : public testing::Test
{
protected:
    // The warped path rasterises triangles through this table, so it has to be filled before a
    // test draws or prepares a picture.
    void SetUp() override { Vorn::FillTriangleTable(); }

    void draw(const std::string& name, const TextureQuad& params, Point2<float> at = {20, 30})
    {
        Vorn::Graphics graphics(target.get());
        drawer.draw(graphics, name, at, params, false);
    }

    // Declared before the drawer because members are initialised in this order and the drawer is
    // built from the source.
    std::shared_ptr<TestDrawerSource> source = std::make_shared<TestDrawerSource>();
    ObjDrawer drawer{source};
    Image target = filled(200, 200, 0xFF000000);
};

TEST_F(ObjDrawerTest, TheSameParametersReuseTheCache)
{
    source->add("cup", filled(10, 10, 0xFF808080));
    draw("cup", box(10, 10));
    const auto first = drawer.presentation_cache("cup", box(10, 10));
    draw("cup", box(10, 10));
    // Two draws and one direct request have gone by, yet the picture was loaded a single time; the
    // request below must return the same cache object too.
    EXPECT_EQ(source->loads["cup"], 1);
    EXPECT_EQ(drawer.presentation_cache("cup", box(10, 10)), first);
}

TEST_F(ObjDrawerTest, OtherParametersRecolourFromTheSource)
{
    source->add("cup", filled(10, 10, 0xFF808080));
    TextureQuad dark = box(10, 10);
    dark.display_values[0] = -0.25f;  // brightness
    const auto cache = drawer.presentation_cache("cup", dark);
    EXPECT_LT(pixel(*cache->image_cache, 5, 5) & 0xFF, 0x80u);
    // The cache object is kept and its picture redone, so the pointer taken for the dark version
    // now shows the plain one. Working from the darkened pixels instead of the source could not
    // bring 0x80 back.
    drawer.presentation_cache("cup", box(10, 10));
    EXPECT_EQ(pixel(*cache->image_cache, 5, 5), 0xFF808080u) << "not darkened twice, nor left dark";
}

TEST_F(ObjDrawerTest, ARecolourRectangleRedoesOnlyItsRegionOnce)
{
    Image image = filled(4, 4, 0xFF808080);
    auto data = source->add("cup", image);
    const auto cache = drawer.presentation_cache("cup", box(4, 4));
    set_pixel(*image, 0, 0, 0xFFFF0000);
    set_pixel(*image, 3, 3, 0xFF00FF00);
    // Both corner pixels of the source have changed, but the box covers just columns and rows 0
    // and 1, its right and bottom edges being exclusive. Pixel (3, 3) therefore keeps the old grey
    // in the cache although its source is now green.
    data->dirty_box = {0, 0, 2, 2};
    drawer.presentation_cache("cup", box(4, 4));
    EXPECT_EQ(pixel(*cache->image_cache, 0, 0), 0xFFFF0000u) << "inside the rectangle";
    EXPECT_EQ(pixel(*cache->image_cache, 3, 3), 0xFF808080u) << "outside it";
    EXPECT_EQ(data->dirty_box.right - data->dirty_box.left, 0) << "emptied";
    // The count is compared with itself, so the test does not fix how many loads the partial
    // recolouring itself needs.
    const int loads = source->loads["cup"];
    drawer.presentation_cache("cup", box(4, 4));
    EXPECT_EQ(source->loads["cup"], loads) << "unchanged afterwards";
}

TEST_F(ObjDrawerTest, PlainOrWarpedByTheCorners)
{
    struct Case
    {
        const char* what;
        TextureQuad params;
        bool plain;
    };
    // The picture is 100 x 50. The first case is off by 0.3 and 0.4, both under half a pixel; the
    // second is off by 0.6 in width alone, which is enough to need the warp.
    const Case cases[] = {
        {"within half a pixel", box(100.3f, 50.4f), true},
        {"0.6 wider", box(100.6f, 50), false},
        {"turned", box(100, 50, 0.1f), false},
    };
    for (const Case& c : cases) {
        ObjDrawer fresh(source);
        source->add("wall", filled(100, 50, 0xFF406080));
        const auto cache = fresh.presentation_cache("wall", c.params);
        ASSERT_TRUE(cache && cache->image_cache) << c.what;
        // On the plain path both members point to the same image, while a warp produces a picture
        // of its own, so comparing pointers tells which path was taken.
        EXPECT_EQ(cache->image_cache == cache->image_recoloured, c.plain) << c.what;
    }
}

TEST_F(ObjDrawerTest, AnAnimationShownAgainStartsFromItsFirstFrame)
{
    source->add("still", filled(10, 10, 0xFF808080));
    auto blink = source->add("blink", filled(10, 20, 0xFF808080));
    // Two rows cut the 10 x 20 picture into two 10 x 10 frames. They share one second, so each
    // lasts 0.5 s and an update of 0.6 s lands in the second frame.
    blink->num_rows = 2;
    blink->play_time = 1;
    const TextureQuad params = box(10, 10);
    for (int round = 0; round < 2; ++round) {
        draw("blink", params);
        drawer.update(0.6f);
        EXPECT_EQ(drawer.presentation_curr_data()->current_frame_index(), 1) << round;
        draw("still", params);
        draw("blink", params);
        EXPECT_EQ(drawer.presentation_curr_data()->current_frame_index(), 0) << round;
    }
}

TEST_F(ObjDrawerTest, HitsTruncateTowardsTheImageAndNeedADraw)
{
    Image image = filled(10, 10, 0xFFFFFFFF);
    set_pixel(*image, 5, 5, 0x00FFFFFF);
    source->add("cup", image);
    EXPECT_FALSE(drawer.contains({25, 35})) << "before the first draw";
    draw("cup", box(10, 10), {20.5f, 30});
    struct Case
    {
        Point2<float> at;
        bool hit;
    };
    // The offset from (20.5, 30) is cut towards zero, so x 19.6 gives -0.9 and still counts as
    // column 0, while 19.4 gives -1.1 and misses. 29.4 gives column 8 and 39.9 row 9, both inside;
    // 30.5 gives column 10, one too far; the last point falls on the transparent pixel (5, 5).
    for (const Case c : {Case{{19.6f, 31}, true}, Case{{19.4f, 31}, false}, Case{{29.4f, 39.9f}, true},
                         Case{{30.5f, 31}, false}, Case{{25.5f, 35}, false}})
        EXPECT_EQ(drawer.contains(c.at), c.hit) << c.at.x << "," << c.at.y;
    drawer.reset();
    EXPECT_FALSE(drawer.contains({25, 35})) << "after a reset";
}

TEST_F(ObjDrawerTest, ACyclicPresentationScrollsOnceRoundPerCycle)
{
    auto data = source->add("waterfall", filled(300, 40, 0xFF3060C0));
    data->out_type = vantr::game::logic::OutType::cyclic;
    data->cyclic_out_data = {{300, 40}, 2.0f};
    draw("waterfall", box(300, 40));
    struct Case
    {
        int updates;  // of a quarter second
        float shift;
    };
    // The cases build on each other. One second of the two-second cycle shifts by 150, the next
    // brings the phase to exactly 1, which is not yet wrapped to 0, and half a second more wraps
    // it to 0.25, or 75 pixels.
    for (const Case c : {Case{4, 150}, Case{4, 300}, Case{2, 75}}) {
        for (int i = 0; i < c.updates; ++i)
            drawer.update(0.25f);
        EXPECT_FLOAT_EQ(drawer.cycle_phase() * 300, c.shift);
    }
}

TEST_F(ObjDrawerTest, APresentationWithoutAPictureDrawsAndHitsNothing)
{
    // Entered directly in the map, without an image, so the name is found but has nothing to show.
    // The point asked for below would lie inside a 10 x 10 picture drawn at the default (20, 30).
    source->presentations["lost"] = std::make_shared<vantr::game::logic::PresentationData>();
    draw("lost", box(10, 10));
    EXPECT_FALSE(drawer.is_valid());
    EXPECT_FALSE(drawer.contains({25, 35}));
    EXPECT_EQ(pixel(*target, 25, 35), 0xFF000000u);
}

} // namespace
