// Laying a picture onto four corners: how far the quadrilateral is cut, the
// size and content of the warped picture, and the shrinking of pictures
// shown small.

#include "TestDrawerSource.h"

#include "gui/render/QuadWarp.h"
#include "logic/PresentationData.h"

#include "framework/raster/TriangleFillerTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using drawertest::filled;
using drawertest::Image;
using drawertest::pixel;
using drawertest::set_pixel;
using vantr::game::gui::ObjDrawer;
using vantr::game::gui::QuadWarp;
using vantr::game::logic::TextureQuad;
using vantr::math::Point2;

// Checks QuadWarp in two stages. The first tests look at geometry alone: how many pieces subdivide
// cuts from a quadrilateral and how large the largest of them remains. The later ones hand a
// cache, filled in by cache_for, to the static warp and downscale functions and inspect the
// pictures these leave in it. Corners give the shape on the screen while the angle turns the
// texture inside it, so one helper takes both and box covers the upright case.
TextureQuad corners(Point2<float> c0, Point2<float> c1, Point2<float> c2, Point2<float> c3, float angle = 0)
{
    TextureQuad quad;
    quad.corners = {c0, c1, c2, c3};
    quad.angle = angle;
    return quad;
}

TextureQuad box(float width, float height, float angle = 0)
{
    return corners({0, 0}, {width, 0}, {width, height}, {0, height}, angle);
}

// The software rasteriser's fillers, as the game sets them up at start.
class QuadWarpPicture : public testing::Test
{
protected:
    // The warp draws its pieces with these triangle fillers; the geometry tests above the
    // fixture's pictures need none and use plain TEST.
    void SetUp() override { Vorn::FillTriangleTable(); }
};

std::size_t pieces_of(const TextureQuad& quad)
{
    QuadWarp warp(quad);
    warp.subdivide();
    return warp.pieces().size();
}

TEST(QuadWarp, PiecesPerQuadrilateral)
{
    struct Case
    {
        const char* what;
        TextureQuad quad;
        std::size_t pieces;
    };
    // Size alone does not cause cuts: both rectangles are hundreds of pixels wide and stay whole,
    // and the second has its corners and angle turned together. The trapezoid does narrow, from 20
    // to 12 pixels, but is small enough to remain one piece. In the last case the left side is 700
    // high and the right one 20, and cutting ends at 512 pieces.
    const Case cases[] = {
        {"a large rectangle", box(600, 400), 1},
        {"a turned rectangle", corners({0, 0}, {300, 300}, {0, 600}, {-300, 300}, 0.7f), 1},
        {"a small trapezoid", corners({0, 0}, {20, 0}, {16, 15}, {4, 15}), 1},
        {"a strong perspective stops at the limit", corners({0, 0}, {900, 300}, {900, 320}, {0, 700}), 512},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieces_of(c.quad), c.pieces) << c.what;
}

TEST(QuadWarp, CutsUntilEveryPieceIsSmallEnough)
{
    // The left side is 80 high and the right one 60, a mild perspective that needs cutting but
    // ends before the limit on pieces is reached.
    QuadWarp warp(corners({0, 0}, {100, 10}, {100, 70}, {0, 80}));
    warp.subdivide();
    EXPECT_GT(warp.pieces().size(), 1u);
    EXPECT_LT(warp.pieces().size(), QuadWarp::kMaxPieces);
    // The pieces are ordered by their size key, so the last one is the largest and checking it
    // covers the others.
    EXPECT_LE(warp.pieces().rbegin()->first, QuadWarp::kMaxPieceEdge);
}

std::unique_ptr<ObjDrawer::PresentationCache> cache_for(const TextureQuad& quad, Image image)
{
    auto cache = std::make_unique<ObjDrawer::PresentationCache>();
    cache->presentation_data = std::make_shared<vantr::game::logic::PresentationData>();
    cache->params = quad;
    cache->frame_width = float(image->GetWidth());
    cache->frame_height = float(image->GetHeight());
    // Both members start as the same image object. A function that changes the stored size must
    // therefore put a new image in one of them and leave this one untouched.
    cache->image_full = image;
    cache->image_recoloured = image;
    return cache;
}

TEST_F(QuadWarpPicture, ThePictureSpansTheCornersBoxTruncatedPlusOne)
{
    const auto made =
        cache_for(corners({0, 0}, {100.7f, 0}, {100.7f, 50.2f}, {0, 50.2f}), filled(100, 50, 0xFFFF0000));
    ObjDrawer::PresentationCache& cache = *made;
    QuadWarp::warp(cache);
    ASSERT_TRUE(cache.image_cache);
    // 100.7 is cut to 100 and 50.2 to 50, and one is added to each, giving 101 x 51.
    EXPECT_EQ(cache.image_cache->GetWidth(), 101);
    EXPECT_EQ(cache.image_cache->GetHeight(), 51);
    EXPECT_EQ(pixel(*cache.image_cache, 50, 25) >> 24, 0xFFu);
}

TEST_F(QuadWarpPicture, AQuarterTurnLaysTheRightColumnAlongTheTop)
{
    // Left half red, right half blue, turned by a quarter into a box as
    // high as the picture is wide.
    Image image = filled(40, 20, 0xFFFF0000);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            set_pixel(*image, x, y, 0xFF0000FF);
    const auto made = cache_for(box(20, 40, float(M_PI / 2)), image);
    ObjDrawer::PresentationCache& cache = *made;
    QuadWarp::warp(cache);
    ASSERT_TRUE(cache.image_cache);
    // The seam between the colours falls at row 20, so rows 5 and 34 are far enough away not to
    // catch a blend of both.
    EXPECT_EQ(pixel(*cache.image_cache, 10, 5) & 0xFFFFFF, 0x0000FFu) << "blue on top";
    EXPECT_EQ(pixel(*cache.image_cache, 10, 34) & 0xFFFFFF, 0xFF0000u) << "red below";
}

TEST_F(QuadWarpPicture, TexturePointsOutsideThePictureStayTransparent)
{
    // An eighth of a turn: the corners of the box lie outside the picture.
    const auto made = cache_for(box(60, 60, float(M_PI / 4)), filled(42, 42, 0xFF00FF00));
    ObjDrawer::PresentationCache& cache = *made;
    QuadWarp::warp(cache);
    ASSERT_TRUE(cache.image_cache);
    EXPECT_EQ(pixel(*cache.image_cache, 1, 1), 0u);
    EXPECT_EQ(pixel(*cache.image_cache, 58, 58), 0u);
    EXPECT_EQ(pixel(*cache.image_cache, 30, 30), 0xFF00FF00u);
}

TEST_F(QuadWarpPicture, PicturesShownBelow95PercentAreStoredShrunk)
{
    struct Case
    {
        float shown;
        int width, height;
    };
    // At 0.94 the stored picture becomes 94 x 47, the size shown. At 0.96 the saving is too small
    // and it keeps its 100 x 50.
    for (const Case c : {Case{0.94f, 94, 47}, Case{0.96f, 100, 50}}) {
        const auto made = cache_for(box(100 * c.shown, 50 * c.shown), filled(100, 50, 0xFF336699));
        ObjDrawer::PresentationCache& cache = *made;
        QuadWarp::downscale(cache);
        EXPECT_EQ(cache.image_recoloured->GetWidth(), c.width) << c.shown;
        EXPECT_EQ(cache.image_recoloured->GetHeight(), c.height) << c.shown;
        EXPECT_EQ(cache.image_full->GetWidth(), 100) << "the full-size picture is kept";
    }
}

} // namespace
