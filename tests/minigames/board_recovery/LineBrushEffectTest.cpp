// The board-recovery brush on small pictures of its own: what a stroke
// reveals and when it strays off the trace.

#include "minigames/board_recovery/LineBrushEffect.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using vantr::board_recovery::LineBrushEffect;
using vantr::math::Point2;

namespace {

// Paints strokes on a 20 x 20 picture and reads the pixels back to check which ones show, how
// strongly, and whether the stroke reports straying. A brush is given a picture, then start hides
// it and sets the brush size, and stroke_to reveals what lies along the way from the previous
// point. This colour is fully opaque, so the opacity read back comes from the brush alone.
constexpr uint32_t kTrace = 0xFF80C040u;

// A 20 x 20 picture, all trace but the transparent pixel `hole` (none when
// outside).
std::shared_ptr<Vorn::MemoryImage> picture(Point2<int> hole)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(20, 20);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < 400; ++i)
        bits[i] = kTrace;
    // The bounds check lets (-1, -1) stand for a picture without a hole, and keeps such a point
    // from being written outside the buffer.
    if (hole.x >= 0 && hole.x < 20 && hole.y >= 0 && hole.y < 20)
        bits[hole.y * 20 + hole.x] = 0x00FFFFFFu;
    image->BitsChanged();
    return image;
}

} // namespace

TEST(LineBrushEffect, StraysWhenTheCentreComesWithinAPixelOfTheTraceEdge)
{
    struct Case
    {
        const char* what;
        float size;
        Point2<int> from, to, hole;
        bool strays;
    };
    // Straying depends on the hole's distance from the stroke, not on whether the brush covers it.
    // (13, 9) is about 1.41 from the end (12, 10) and does not count. On the diagonal, (9, 8) is 1
    // / 1.41 = 0.71 away and strays, while (10, 6) is 2.83 away and does not, though a brush of
    // radius 3 covers it. Outside the picture counts as a hole, so a stroke at x = 0 strays.
    const Case cases[] = {
        {"a hole right above a level stroke", 4, {5, 10}, {12, 10}, {8, 9}, true},
        {"a hole diagonally next to its end", 4, {5, 10}, {12, 10}, {13, 9}, false},
        {"a hole two pixels away", 6, {5, 10}, {12, 10}, {8, 8}, false},
        {"a brush below 2 does not reach a hole at 1", 1.5f, {5, 10}, {12, 10}, {8, 9}, false},
        {"a single point next to a hole", 4, {8, 10}, {8, 10}, {9, 10}, true},
        {"a brush of size 0 reveals nothing", 0, {8, 10}, {8, 10}, {-1, -1}, false},
        {"a diagonal stroke past a hole", 6, {3, 3}, {14, 14}, {9, 8}, true},
        {"a diagonal stroke clear of a hole", 6, {3, 3}, {14, 14}, {10, 6}, false},
        {"a steep stroke past a hole", 6, {10, 2}, {12, 17}, {12, 10}, true},
        {"a stroke along the border", 4, {0, 5}, {0, 15}, {-1, -1}, true},
        {"a stroke inside the border", 4, {3, 5}, {3, 15}, {-1, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineBrushEffect brush;
        brush.set_picture(picture(c.hole));
        brush.start({float(c.from.x), float(c.from.y)}, c.size, 255, 0);
        EXPECT_EQ(brush.stroke_to(0.01f, {float(c.to.x), float(c.to.y)}), c.strays);
        // Checked for straying strokes as well: the start point is revealed even when the stroke
        // is reported as stray.
        EXPECT_EQ(brush.image()->GetBits()[c.from.y * 20 + c.from.x] >> 24, c.size > 0 ? 255u : 0u)
            << "the centre shows fully; a brush of size 0 is all rim";
    }
}

TEST(LineBrushEffect, RevealsThePictureUnderTheStrokeFadingToItsRim)
{
    LineBrushEffect brush;
    EXPECT_FALSE(brush.stroke_to(0.01f, {5, 5})) << "not started: no straying";
    brush.set_picture(picture({-1, -1}));
    // Coordinates are cut to whole pixels, so 2.9 starts the stroke at x = 2. Size 8 is the full
    // width, which gives a radius of 4.
    brush.start({2.9f, 10.0f}, 8, 255, 0);
    ASSERT_TRUE(brush.active());
    const uint32_t* shown = brush.image()->GetBits();
    // The pixel lies 3 from the start, inside the radius, yet stays hidden, because start itself
    // reveals nothing there.
    EXPECT_EQ(shown[10 * 20 + 5], kTrace & 0x00FFFFFFu) << "start hides the picture, keeping its colours";

    EXPECT_FALSE(brush.stroke_to(0.01f, {12.5f, 10.0f}));  // from (2, 10) to (12, 10)
    struct Probe
    {
        int x, y;
        // Distance to the nearest point of the stroke: (15, 10) lies beyond the end, so it is
        // measured from (12, 10) and gives 3.
        float distance;
    };
    for (const Probe& p : {Probe{7, 10, 0}, Probe{7, 12, 2}, Probe{7, 14, 4}, Probe{15, 10, 3}, Probe{7, 15, 5}}) {
        SCOPED_TRACE(testing::Message() << p.x << ";" << p.y);
        // The strength follows a quarter circle, 1 at the centre and 0 at the rim. At distance 2
        // it is the root of 0.75, about 0.866, which gives opacity 220 and a middle colour byte of
        // 166 after truncation.
        const float k = p.distance <= 4 ? std::sqrt(1 - (p.distance / 4) * (p.distance / 4)) : 0;
        const uint32_t pixel = shown[p.y * 20 + p.x];
        if (p.distance > 4) {
            EXPECT_EQ(pixel >> 24, 0u) << "outside the brush nothing shows";
            continue;
        }
        EXPECT_EQ(pixel >> 24, uint32_t(255 * k));
        // The colour is scaled by the same factor as the opacity.
        EXPECT_EQ((pixel >> 8) & 0xFFu, uint32_t(0xC0 * k));
    }

    // A pixel keeps the look of the nearest pass over it.
    const uint32_t rim = shown[14 * 20 + 7];
    EXPECT_FALSE(brush.stroke_to(0.01f, {7.0f, 13.0f}));
    // The first pass went by at distance 4 and left the pixel at 0. The second ends at (7, 13), 1
    // pixel away, which gives 255 * 0.968, cut to 246.
    EXPECT_EQ(shown[14 * 20 + 7] >> 24, uint32_t(255 * std::sqrt(1 - 1.0f / 16)));
    EXPECT_GT(shown[14 * 20 + 7] >> 24, rim >> 24);
    brush.stop();
    // A stopped brush reports no straying, even at the corner of the picture, just like one that
    // was not started.
    EXPECT_FALSE(brush.stroke_to(0.01f, {0, 0}));
}
