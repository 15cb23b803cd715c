/*
 * Checks how polygons of screen vertices are cut before drawing: first the growing vertex list,
 * then the cut against a single bound, vertex interpolation, the cut to texture coordinates 0..1,
 * and last the clipped drawing on a 16 by 16 test screen. The clippers append to the list they are
 * given, so a caller reusing one must clear it first. Vertex order matters throughout, and the
 * tests compare it exactly.
 */
#include "framework/graphics/PolygonClip.h"

#include "D3DTestScreen.h"

#include "framework/graphics/DrawMode.h"

#include <vector>

namespace {

using namespace Vorn;
using platform::ScreenVertex;

// Depth 0, rhw 1 and specular 0 are fixed; the tests that care about those fields build their
// vertices directly.
ScreenVertex V(float x, float y, uint32_t colour = 0xFFFFFFFF, float u = 0, float v = 0)
{
    return {x, y, 0, 1, colour, 0, u, v};
}

ScreenVertexList List(const std::vector<ScreenVertex>& vertices)
{
    ScreenVertexList list;
    for (const ScreenVertex& v : vertices)
        list.Push(v);
    return list;
}

std::vector<std::pair<float, float>> Positions(const ScreenVertexList& list)
{
    std::vector<std::pair<float, float>> out;
    for (size_t i = 0; i < list.Size(); ++i)
        out.emplace_back(list[i].x, list[i].y);
    return out;
}

// The 101st push exceeds the initial 100 and doubles the capacity to 200. A copy of 150 vertices
// gets exactly 150 instead, and assigning two vertices leaves the initial 100, as they already
// fit.
TEST(ScreenVertexList, GrowsByDoublingAndCopiesToTheSourceCount)
{
    ScreenVertexList list;
    EXPECT_EQ(list.Capacity(), 100u);
    for (int i = 0; i < 101; ++i)
        list.Push(V(static_cast<float>(i), 0));
    EXPECT_EQ(list.Capacity(), 200u);
    EXPECT_EQ(list[100].x, 100.0f);
    EXPECT_EQ(list[0].x, 0.0f);

    for (int i = 101; i < 150; ++i)
        list.Push(V(static_cast<float>(i), 0));
    const ScreenVertexList copy(list);
    EXPECT_EQ(copy.Capacity(), 150u);
    EXPECT_EQ(copy.Size(), 150u);
    EXPECT_EQ(copy[149].x, 149.0f);

    ScreenVertexList small = List({V(1, 1)});
    small = copy;
    EXPECT_EQ(small.Capacity(), 150u);
    list.Reserve(120);
    EXPECT_EQ(list.Capacity(), 200u) << "reserving less never shrinks";
    ScreenVertexList assigned;
    assigned = List({V(1, 2), V(3, 4)});
    EXPECT_EQ(assigned.Capacity(), 100u);
    EXPECT_EQ(Positions(assigned), (std::vector<std::pair<float, float>>{{1, 2}, {3, 4}}));
}

// Min keeps coordinates at or above the bound, Max only those strictly below it. Cutting left at
// 4: the edge (10, 0) to (0, 0) leaves and yields (4, 0), the next edge lies outside, then (0, 10)
// to (10, 10) enters and yields (4, 10) followed by its end point. The last edge adds (10, 0).
TEST(PolygonClip, OneBoundKeepsTheInsideWithCrossingsInEdgeOrder)
{
    const ScreenVertexList square = List({V(0, 0), V(0, 10), V(10, 10), V(10, 0)});
    struct Case
    {
        const char* name;
        bool min;
        int coordinate;
        float bound;
        std::vector<std::pair<float, float>> expected;
    };
    const Case cases[] = {
        {"inside, min", true, COORD_X, -5, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        // Edges run from the last vertex to the first, then in order.
        {"cut left", true, COORD_X, 4, {{4, 0}, {4, 10}, {10, 10}, {10, 0}}},
        {"cut right", false, COORD_X, 4, {{4, 0}, {0, 0}, {0, 10}, {4, 10}}},
        {"cut bottom", false, COORD_Y, 2.5f, {{0, 0}, {0, 2.5f}, {10, 2.5f}, {10, 0}}},
        {"on the bound: in for min", true, COORD_X, 0, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {"on the bound: out for max", false, COORD_X, 10, {{10, 0}, {0, 0}, {0, 10}, {10, 10}}},
        {"all outside", true, COORD_X, 11, {}},
        {"unknown coordinate reads 0", true, 9, 0, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {"unknown coordinate reads 0, max", false, 9, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The vertex (99, 99) is a marker: it must still come first afterwards, which shows that
        // output is appended.
        ScreenVertexList out = List({V(99, 99)}); // never cleared by the clipper
        (c.min ? ClipPolygonMin : ClipPolygonMax)(c.coordinate, c.bound, square, out);
        std::vector<std::pair<float, float>> expected = c.expected;
        expected.insert(expected.begin(), {99, 99});
        EXPECT_EQ(Positions(out), expected);
    }
    // The right bound on a vertex: x = 10 is outside for Max, so crossings
    // replace the vertices there.
    ScreenVertexList out;
    // The edge into (10, 5) and the edge out of it each produce a crossing at that same point, so
    // it appears twice.
    ClipPolygonMax(COORD_X, 10, List({V(0, 0), V(10, 5), V(0, 10)}), out);
    EXPECT_EQ(Positions(out), (std::vector<std::pair<float, float>>{{0, 0}, {10, 5}, {10, 5}, {0, 10}}));

    out.Clear();
    ClipPolygonMin(COORD_X, 0, List({V(5, 5)}), out);
    EXPECT_EQ(out.Size(), 0u) << "a single vertex gives nothing";
}

TEST(PolygonClip, InterpolationTruncatesColourBytesAndKeepsTheFirstVertexRest)
{
    ScreenVertex a{0, 0, 0.25f, 0.5f, 0xFF000010, 0x11223344, 0, 0};
    const ScreenVertex b{10, 20, 0.75f, 1.0f, 0x00FF0F01, 0x55667788, 1, 2};
    const ScreenVertex mid = InterpolateVertex(a, b, 0.5f);
    EXPECT_EQ(mid.x, 5.0f);
    EXPECT_EQ(mid.y, 10.0f);
    EXPECT_EQ(mid.u, 0.5f);
    EXPECT_EQ(mid.v, 1.0f);
    EXPECT_EQ(mid.z, 0.25f);
    EXPECT_EQ(mid.rhw, 0.5f);
    EXPECT_EQ(mid.specular, 0x11223344u);
    // alpha 255 → 0: 127.5 → 127; red 0 → 255: 127; green 0 → 15: 7; blue 16 → 1: 8.5 → 8.
    EXPECT_EQ(mid.diffuse, 0x7F7F0708u);
    // Equal colours must come back unchanged. A weighted sum in floating point can land just below
    // the whole number, and truncation would then lose one.
    a.diffuse = b.diffuse;
    EXPECT_EQ(InterpolateVertex(a, b, 0.3f).diffuse, b.diffuse);
}

TEST(PolygonClip, UnitTextureCoordinatesCutTheTriangle)
{
    // A triangle whose u runs 0..2: only the half with u below 1 stays.
    ScreenVertexList polygon = List({V(0, 0, 0xFFFFFFFF, 0, 0), V(20, 0, 0xFFFFFFFF, 2, 0),
                                     V(0, 10, 0xFFFFFFFF, 0, 0.5f)});
    // The cut falls at u = 1, halfway along both edges that meet at (20, 0). That corner is
    // replaced by (10, 0) and (10, 5), turning the triangle into four vertices.
    ClipToUnitTexCoords(polygon);
    ASSERT_EQ(polygon.Size(), 4u);
    for (size_t i = 0; i < polygon.Size(); ++i)
    {
        EXPECT_GE(polygon[i].u, 0.0f);
        EXPECT_LE(polygon[i].u, 1.0f);
    }
    EXPECT_EQ(Positions(polygon), (std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {10, 5}, {0, 10}}));

    ScreenVertexList away = List({V(0, 0, 0, 1.5f, 0), V(1, 0, 0, 2, 0), V(0, 1, 0, 1.5f, 1)});
    ClipToUnitTexCoords(away);
    EXPECT_EQ(away.Size(), 0u);
}

TEST(PolygonClip, ClipAndDrawFillsOnlyInsideTheClipRectangle)
{
    graphicstest::D3DTestScreen screen(16, 16);
    screen.mD3D.SetDrawMode(DRAWMODE_NORMAL);
    // With no texture bound, the pixels show the vertex colour alone and can be compared with red
    // directly.
    ASSERT_EQ(screen.mD3D.GetDevice()->set_texture(0, nullptr), platform::DD_OK);
    const uint32_t red = 0xFFFF0000;
    // A quad over the whole screen, clipped to (3, 4, 5, 6); pixel edges
    // are offset by half a pixel as the device's rectangles are.
    ClipAndDrawPolygon(screen.mD3D, Rect(3, 4, 5, 6),
                       List({V(-20.5f, -20.5f, red), V(-20.5f, 40, red), V(40, 40, red), V(40, -20.5f, red)}));
    int inside = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const bool expected = x >= 3 && x < 8 && y >= 4 && y < 10;
            inside += expected;
            EXPECT_EQ(screen.Pixel(x, y), expected ? red : 0xFF000000u) << x << "," << y;
        }
    // Five columns times six rows; the count guards the expectation in the loop itself.
    EXPECT_EQ(inside, 30);
    EXPECT_EQ(gLast3DError, "");

    // Wholly outside: nothing is drawn.
    ClipAndDrawPolygon(screen.mD3D, Rect(3, 4, 5, 6),
                       List({V(10, 0, 0xFF00FF00), V(10, 3, 0xFF00FF00), V(15, 3, 0xFF00FF00)}));
    // Pixel (12, 2) lies inside the triangle, so it would turn green if the clip rectangle were
    // ignored.
    EXPECT_EQ(screen.Pixel(12, 2), 0xFF000000u);

    // The injected failure comes last, because the earlier check needs the error text to be still
    // empty.
    screen.mD3D.GetDevice()->fail(platform::SoftwareDevice3D::Call::DrawPrimitive, platform::DDERR_SURFACELOST);
    ClipAndDrawPolygon(screen.mD3D, Rect(0, 0, 16, 16), List({V(0, 0), V(0, 5), V(5, 5)}));
    EXPECT_EQ(gLast3DError, "DrawPrimitive (Tri) 2: DDERR_SURFACELOST");
}

} // namespace
