/*
 * Checks the corner geometry of textured quads and the byte forms in which quads and places are
 * stored. The geometry tests build a quad from four corners, clockwise on screen from the top left
 * with y growing downwards, and compare mapped points, refits and edge moves with values worked
 * out by hand. The stream tests compare against stored fixtures of several versions, reading into
 * objects filled with other values beforehand, so that a field the reader skips shows up. The last
 * test covers the parallelogram's derived corner.
 */
#include "LogicStreamKit.h"

#include "logic/Parallelogram.h"
#include "logic/PlacePosition.h"
#include "vantr/MathHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using vantr::game::logic::Parallelogram;
using vantr::game::logic::PlacePosition;
using vantr::game::logic::TextureQuad;
using vantr::math::Point2;

namespace {

// The default tolerance suits quads some hundred units wide; tests on shapes a few units wide pass
// a tighter one.
void expect_near(const Point2<float>& actual, const Point2<float>& expected, float tolerance = 0.1f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Only the corners are replaced; scale, image size, origin and the other fields keep the defaults
// of a new quad.
TextureQuad quad_of(const std::array<Point2<float>, 4>& corners)
{
    TextureQuad quad;
    quad.corners = corners;
    return quad;
}

// Top edge 100 wide, bottom edge 120 wide: the sides meet far above.
TextureQuad trapezoid()
{
    // Half the width goes from 50 at y = -50 to 60 at y = 50, a tenth per unit of height, so it
    // reaches zero 500 above the top edge, at (0, -550).
    return quad_of({{{-50.0f, -50.0f}, {50.0f, -50.0f}, {60.0f, 50.0f}, {-60.0f, 50.0f}}});
}

} // namespace

TEST(TextureQuad, MapsImagePointsIntoTheQuad)
{
    // The default quad spans -64 to 64 on both axes, so image fractions 0, 0.5 and 1 land on -64,
    // 0 and 64.
    const TextureQuad quad;
    expect_near(quad.map_point({0.5f, 0.5f}, 128, 128), {0, 0});
    expect_near(quad.map_point({0.0f, 0.0f}, 128, 128), {-64, -64});
    expect_near(quad.map_point({1.0f, 1.0f}, 128, 128), {64, 64});

    // The affine case: a quarter along the top and bottom, halfway down.
    const TextureQuad slanted = quad_of({{{0, 0}, {8, 0}, {12, 8}, {4, 8}}});
    // A quarter along the top is (2, 0), a quarter along the bottom (6, 8); halfway between them
    // lies (4, 4).
    expect_near(slanted.point_at(0.25f, 0.5f), {4.0f, 4.0f});

    // Perspective: the centre is the diagonals' crossing, nearer the short edge.
    const TextureQuad t = trapezoid();
    const Point2<float> centre = t.point_at(0.5f, 0.5f);
    // Diagonals cross at y = -50 + 100 * 5/11.
    expect_near(centre, {0.0f, -50.0f + 100.0f * 5.0f / 11.0f});
    // The crossing is at about -4.55. A plain average of the corners would give 0, so this tells a
    // perspective mapping from a bilinear one.
    EXPECT_LT(centre.y, 0.0f);

    // The point is in fractions of the image: its offset from the centre, (0.5, 0), becomes (0,
    // -0.5) after a quarter turn, which is the middle of the top side.
    const Point2<float> r = TextureQuad::rotate_point({200, 100}, std::numbers::pi_v<float> / 2, {1.0f, 0.5f});
    expect_near(r, {0.5f, 0.0f}, 1e-4f);

    // Corners on one line: no crossing exists, yet a point comes back.
    const Point2<float> flat = quad_of({{{0, 0}, {10, 0}, {20, 0}, {30, 0}}}).point_at(0.3f, 0.7f);
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
}

TEST(TextureQuad, RectangleAndValidityChecks)
{
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    std::array<Point2<float>, 4> rotated{{{-20, -10}, {20, -10}, {20, 10}, {-20, 10}}};
    // Both new coordinates are computed from the old pair before the assignment, so the changed x
    // does not leak into y.
    for (auto& p : rotated)
        p = {p.x * c - p.y * s, p.x * s + p.y * c};
    // The sides need not follow the axes, and the rounding left by sine and cosine must be
    // tolerated.
    EXPECT_TRUE(quad_of(rotated).is_rectangle());
    EXPECT_FALSE(quad_of({{{0, 0}, {10, 0}, {11, 10}, {0, 10}}}).is_rectangle());
    // A side of 0.5 is still long enough, one of 0.4 is not, even where the other sides are 1
    // long.
    EXPECT_TRUE(TextureQuad::is_valid({{{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}}}));
    EXPECT_FALSE(TextureQuad::is_valid({{{0, 0}, {0.4f, 0}, {0.4f, 1}, {0, 1}}}));
    // Edge n joins corner n to the next one, wrapping from 3 to 0, and the order in which the two
    // corners are given does not matter.
    EXPECT_EQ(TextureQuad::edge_of_corners(3, 0), 3);
    EXPECT_EQ(TextureQuad::edge_of_corners(2, 1), 1);
    EXPECT_EQ(TextureQuad::split_pattern(3), (std::array<int, 3>{1, 0, 1}));
}

TEST(TextureQuad, RefitsKeepTheBoxAroundItsOrigin)
{
    TextureQuad scaled;
    ASSERT_TRUE(scaled.set_scale(2.0f));
    expect_near(scaled.corners[0], {-128, -128});
    expect_near(scaled.corners[2], {128, 128});
    const auto before = scaled.corners;
    // The scale is absolute, not a factor on the present size: setting 2 again changes nothing, to
    // the last bit.
    EXPECT_TRUE(scaled.set_scale(2.0f));
    EXPECT_EQ(scaled.corners, before);

    TextureQuad rotated;
    ASSERT_TRUE(rotated.set_rotation(std::numbers::pi_v<float> / 4));
    // The corners stay parallel to the axes and enclose the turned image: 64 times the square root
    // of 2 is about 90.51.
    expect_near(rotated.corners[0], {-90.51f, -90.51f});
    expect_near(rotated.corners[2], {90.51f, 90.51f});

    TextureQuad boxed;
    boxed.set_image_box({256, 128}, {0.5f, 0.5f});
    expect_near(boxed.corners[0], {-128, -64});
    expect_near(boxed.corners[2], {128, 64});
    EXPECT_EQ(boxed.image_size, (Point2<float>(256, 128)));

    // Too small a box is refused and leaves the quad as it was.
    TextureQuad tiny;
    // A scale of 0.001 would leave sides of 0.128, shorter than the 0.4 that the validity check
    // refuses.
    EXPECT_FALSE(tiny.set_scale(0.001f));
    EXPECT_EQ(tiny.scale, 1.0f);
    EXPECT_EQ(tiny.corners, TextureQuad().corners);

    // A quad narrowing fast cannot grow past its vanishing point: the refit
    // fails and gives back the corners it started from.
    TextureQuad narrowing = quad_of({{{-40, -50}, {40, -50}, {60, 50}, {-60, 50}}});
    const auto start = narrowing.corners;
    // Growing is tried on a copy, so that the quad used for the refit below still has its first
    // corners.
    TextureQuad grown_once = narrowing;
    ASSERT_TRUE(grown_once.grow());  // the refit grows the quad once before it fails
    // In perspective the reciprocals of the half widths change evenly. One growth takes 40 and 60
    // to 30 and 120; the next step down would go from 1/120 to -1/60, past infinity, so no such
    // corner exists.
    EXPECT_FALSE(grown_once.grow());
    // One growth covers a scale of up to 3, so 20 needs further ones and meets the same failure.
    EXPECT_FALSE(narrowing.set_scale(20.0f));
    EXPECT_EQ(narrowing.corners, start);
    EXPECT_EQ(narrowing.scale, 1.0f);
}

TEST(TextureQuad, GrowingKeepsThePerspective)
{
    // Growing adds one quad's breadth on each side, so 0 to 1 becomes -1 to 2, three times the
    // size.
    TextureQuad square = quad_of({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    ASSERT_TRUE(square.grow());
    expect_near(square.corners[0], {-1, -1}, 1e-4f);
    expect_near(square.corners[1], {2, -1}, 1e-4f);
    expect_near(square.corners[2], {2, 2}, 1e-4f);
    expect_near(square.corners[3], {-1, 2}, 1e-4f);

    // A trapezoid twice as large: grown once, then cut at 1/6 and 5/6.
    TextureQuad t = trapezoid();
    // The grown quad covers -1 to 2 of the first one and a scale of 2 needs -0.5 to 1.5, which
    // lies at 0.5/3 = 1/6 and 2.5/3 = 5/6 of it.
    TextureQuad grown = trapezoid();
    ASSERT_TRUE(grown.grow());
    ASSERT_TRUE(t.set_scale(2.0f));
    expect_near(t.corners[0], grown.point_at(1.0f / 6, 1.0f / 6));
    expect_near(t.corners[2], grown.point_at(5.0f / 6, 5.0f / 6));
    // The sides still meet where they met.
    Point2<float> apex_before, apex_after;
    const TextureQuad original = trapezoid();
    ASSERT_TRUE(vantr::math::intersect_lines(original.edge_line(1), original.edge_line(3), apex_before));
    ASSERT_TRUE(vantr::math::intersect_lines(t.edge_line(1), t.edge_line(3), apex_after));
    // The crossing is 500 units from the top edge, so small rounding in the corners moves it much
    // more; hence the wide tolerance.
    expect_near(apex_after, apex_before, 1.0f);
}

TEST(TextureQuad, EdgeHandlesStopShortOfTheVanishingPointAndKeepHalfAPixel)
{
    // Left and right edges meet at (0, -6); corner 0 of the left edge is 3 away.
    TextureQuad t = quad_of({{{-1.5f, -3.0f}, {1.5f, -3.0f}, {3.0f, 0.0f}, {-3.0f, 0.0f}}});
    const Point2<float> apex(0.0f, -6.0f);
    // The square root of 1.5² + 3², about 3.354.
    const float before = std::sqrt(vantr::math::length_sq(t.corners[0] - apex));
    t.shift_edge(3, 10.0f);  // edge 3 runs from corner 3 towards corner 0
    const float after = std::sqrt(vantr::math::length_sq(t.corners[0] - apex));
    // Of the 10 asked for only about 2.354 is carried out, which leaves corner 0 one unit short of
    // the crossing.
    EXPECT_NEAR(before - after, before - 1.0f, 0.01f);
    EXPECT_NEAR(after, 1.0f, 0.01f);

    TextureQuad r = quad_of({{{0, 0}, {4, 0}, {4, 3}, {0, 3}}});
    // Shortening an edge of length 4 by 10 stops at a length of 0.5 around its middle, x = 2, so
    // its ends come to 1.75 and 2.25.
    r.stretch_edge(0, -10.0f);
    expect_near(r.corners[1], {2.25f, 0.0f}, 1e-4f);
    expect_near(r.corners[0], {1.75f, 0.0f}, 1e-4f);
}

TEST(TextureQuad, StreamFormsOfQuadsAndPositions)
{
    const TextureQuad quad;
    EXPECT_EQ(logic_test::written(quad), logic_test::fixture("texture_quad_v6.hex"));
    TextureQuad back;
    // Values other than the defaults, so that equality below proves the reader has set these
    // fields.
    back.image_size = {256, 256};
    back.extra_values = {1, 2, 3};
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("texture_quad_v6.hex"), back));
    EXPECT_EQ(back, quad);

    TextureQuad old;
    old.image_size = {256, 256};
    old.display_flags = {1, 1};
    old.extra_values = {1, 2, 3};
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("texture_quad_v3.hex"), old));
    EXPECT_EQ(old.image_size, (Point2<float>(128, 128)));
    EXPECT_EQ(old.display_flags, (std::array<std::uint8_t, 2>{0, 0}));
    EXPECT_EQ(old.extra_values, (std::array<float, 3>{1, 2, 3}));  // kept as they were
    EXPECT_EQ(old.scale, 2.0f);
    EXPECT_EQ(old.alpha, 0.5f);

    PlacePosition position(0, 2, {3, 4}, 5, true);
    position.set_mask_source("m1");
    EXPECT_EQ(logic_test::written(position), logic_test::fixture("place_position_v1.hex"));
    PlacePosition read;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("place_position_v1.hex"), read));
    EXPECT_EQ(read, position);
    // Read into the object that still holds "m1": a stream without a mask source must clear the
    // old one, not leave it.
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("place_position_v0.hex"), read));
    EXPECT_EQ(read.mask_source(), "");
    EXPECT_EQ(read.level(), 5);

    // A stream that ends early must be reported as a failure; what the position holds afterwards
    // is not checked.
    const std::string cut = logic_test::fixture("place_position_v1.hex").substr(0, 40);
    EXPECT_FALSE(logic_test::read_all(cut, read));
}

TEST(TextureQuad, VersionsFiveAndFourReadTheImageBoxAndFillWhatTheyLack)
{
    struct Case
    {
        const char* fixture;
        std::array<std::uint8_t, 2> display_flags;
    };
    // Both flags are set to 1 before reading, so the zeros expected here must come from the
    // reader.
    const Case cases[] = {{"texture_quad_v5.hex", {1, 0}}, {"texture_quad_v4.hex", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TextureQuad old;
        old.display_flags = {1, 1};
        old.extra_values = {1, 2, 3};
        ASSERT_TRUE(logic_test::read_all(logic_test::fixture(c.fixture), old));
        EXPECT_EQ(old.image_size, (Point2<float>(128, 64)));
        EXPECT_EQ(old.origin, (Point2<float>(0.25f, 0.5f)));
        EXPECT_EQ(old.corners[2], (Point2<float>(64, 32)));
        EXPECT_EQ(old.alpha, 1.0f);
        EXPECT_EQ(old.display_flags, c.display_flags);
        EXPECT_EQ(old.extra_values, (std::array<float, 3>{1, 2, 3}));  // kept as they were

        // Written again, a quad is always of the current version.
        TextureQuad current;
        current.corners = old.corners;
        current.image_size = old.image_size;
        current.origin = old.origin;
        current.alpha = old.alpha;
        current.display_flags = c.display_flags;
        const std::string fixture = logic_test::fixture(c.fixture);
        // The leading byte, which differs between versions, is left out, and the comparison ends
        // at the older form's length. The fields of versions 4 and 5 thus have to keep their order
        // and layout in the current form.
        EXPECT_EQ(logic_test::written(current).substr(1, fixture.size() - 1), fixture.substr(1));
    }
}

TEST(Parallelogram, TheFourthCornerCompletesIt)
{
    Parallelogram area;
    EXPECT_TRUE(area.empty);
    area.set({0, 0}, {10, 0}, {12, 5});
    EXPECT_FALSE(area.empty);
    // The corner opposite p1 is p0 + p2 - p1: (0 + 12 - 10, 0 + 5 - 0) = (2, 5).
    EXPECT_EQ(area.p3, (Point2<float>(2, 5)));
}
