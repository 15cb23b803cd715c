/*
 * Cuts polygons of screen vertices against axis-aligned bounds, one bound per pass, and can draw
 * what is left. Each pass reads one list and appends to another, so two lists take turns and the
 * one about to be written must be cleared first. The four passes of a full cut bring the result
 * back to the list that the first pass read.
 */
#include "framework/graphics/PolygonClip.h"

#include "framework/graphics/D3DInterface.h"

#include "platform/device3d/Device3DStates.h"
#include "platform/device3d/SoftwareDevice3D.h"

#include <algorithm>
#include <cstdint>

namespace Vorn {

namespace {

// One pass of the clipper: edges are visited from the last vertex to the
// first, then in order; `inside` decides each vertex.
template <class Inside>
void ClipPolygon(int coordinate, float bound, const ScreenVertexList& in, ScreenVertexList& out, Inside inside)
{
    const size_t n = in.Size();
    if (n < 2)
        return;
    // Starting with the last vertex as predecessor brings the closing edge into the loop.
    const platform::ScreenVertex* prev = &in[n - 1];
    for (size_t i = 0; i < n; ++i)
    {
        const platform::ScreenVertex& cur = in[i];
        const float p = VertexCoordinateValue(*prev, coordinate), c = VertexCoordinateValue(cur, coordinate);
        const bool prevIn = inside(p), curIn = inside(c);
        // The crossing goes out before the current vertex, which keeps the order round the
        // outline. The divisor cannot be 0, since equal values would lie on the same side. With p
        // = -2, c = 6 and bound 0, t is 2 / 8 = 0.25.
        if (prevIn != curIn)
            out.Push(InterpolateVertex(*prev, cur, (bound - p) / (c - p)));
        if (curIn)
            out.Push(cur);
        prev = &cur;
    }
}

uint32_t InterpolateByte(uint32_t a, uint32_t b, float t)
{
    const float value = static_cast<float>(a) + t * (static_cast<float>(b) - static_cast<float>(a));
    // Converting a negative float to an unsigned type is undefined, so the clamp must come before
    // the cast.
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 255.0f));
}

} // namespace

float VertexCoordinateValue(const platform::ScreenVertex& vertex, int coordinate)
{
    switch (coordinate)
    {
    case COORD_X:
        return vertex.x;
    case COORD_Y:
        return vertex.y;
    case COORD_Z:
        return vertex.z;
    case COORD_U:
        return vertex.u;
    case COORD_V:
        return vertex.v;
    default:
        return 0;
    }
}

void ClipPolygonMin(int coordinate, float bound, const ScreenVertexList& in, ScreenVertexList& out)
{
    ClipPolygon(coordinate, bound, in, out, [bound](float value) { return value >= bound; });
}

void ClipPolygonMax(int coordinate, float bound, const ScreenVertexList& in, ScreenVertexList& out)
{
    // A vertex exactly on the bound counts as outside, but an edge reaching it from inside crosses
    // at t = 1, so the outline still extends to the bound.
    ClipPolygon(coordinate, bound, in, out, [bound](float value) { return value < bound; });
}

platform::ScreenVertex InterpolateVertex(const platform::ScreenVertex& a, const platform::ScreenVertex& b, float t)
{
    platform::ScreenVertex v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    if (a.diffuse != b.diffuse)
    {
        v.diffuse = 0;
        for (int shift = 24; shift >= 0; shift -= 8)
            v.diffuse |= InterpolateByte((a.diffuse >> shift) & 0xFF, (b.diffuse >> shift) & 0xFF, t) << shift;
    }
    return v;
}

void ClipAndDrawPolygon(D3DInterface& device, const Rect& clip, const ScreenVertexList& polygon)
{
    // The passes overwrite a, so the caller's polygon is copied first.
    ScreenVertexList a(polygon), b;
    const float left = static_cast<float>(clip.mX), top = static_cast<float>(clip.mY);
    // The edge is summed in 64 bits because position plus width may exceed the int range.
    const float right = static_cast<float>(int64_t{clip.mX} + clip.mWidth);
    const float bottom = static_cast<float>(int64_t{clip.mY} + clip.mHeight);
    ClipPolygonMin(COORD_X, left, a, b);
    a.Clear();
    ClipPolygonMin(COORD_Y, top, b, a);
    b.Clear();
    ClipPolygonMax(COORD_X, right, a, b);
    a.Clear();
    ClipPolygonMax(COORD_Y, bottom, b, a);
    if (a.Size() <= 2 || device.GetDevice() == nullptr)
        return;
    device.CheckResult(device.GetDevice()->draw_primitive(platform::D3DPT_TRIANGLEFAN, platform::D3DFVF_TLVERTEX,
                                                          a.Data(), static_cast<uint32_t>(a.Size()), 0),
                       "DrawPrimitive (Tri) 2");
}

void ClipToUnitTexCoords(ScreenVertexList& polygon)
{
    ScreenVertexList other;
    ClipPolygonMin(COORD_U, 0, polygon, other);
    polygon.Clear();
    ClipPolygonMin(COORD_V, 0, other, polygon);
    other.Clear();
    ClipPolygonMax(COORD_U, 1, polygon, other);
    polygon.Clear();
    ClipPolygonMax(COORD_V, 1, other, polygon);
}

} // namespace Vorn
