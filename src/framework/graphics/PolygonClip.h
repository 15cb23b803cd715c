#pragma once

#include "framework/graphics/Rect.h"
#include "framework/graphics/ScreenVertexList.h"

#include "platform/device3d/ScreenVertex.h"

namespace Vorn {

class D3DInterface;

// Cutting polygons of screen vertices at one bound of one coordinate at a
// time. Coordinates by index: 0 screen x, 1 screen y, 2 z, 3 texture u,
// 4 texture v; any other index reads as 0. New vertices on a cut edge
// interpolate position, texture coordinates and diffuse colour.
enum VertexCoordinate
{
    COORD_X = 0,
    COORD_Y = 1,
    COORD_Z = 2,
    COORD_U = 3,
    COORD_V = 4,
};

float VertexCoordinateValue(const platform::ScreenVertex& vertex, int coordinate);

// Appends to `out` the part of the polygon `in` where the coordinate is at
// least `bound` (Min) or below it (Max). `out` is not cleared; an input of
// fewer than 2 vertices appends nothing.
void ClipPolygonMin(int coordinate, float bound, const ScreenVertexList& in, ScreenVertexList& out);
void ClipPolygonMax(int coordinate, float bound, const ScreenVertexList& in, ScreenVertexList& out);

// The vertex at t between a (0) and b (1): x, y, u, v and the four diffuse
// bytes (truncated) interpolate; z, rhw and specular are a's.
platform::ScreenVertex InterpolateVertex(const platform::ScreenVertex& a, const platform::ScreenVertex& b, float t);

// Cuts the polygon to the clip rectangle and draws what remains (3 vertices
// or more) as one triangle fan on the device.
void ClipAndDrawPolygon(D3DInterface& device, const Rect& clip, const ScreenVertexList& polygon);

// Keeps the part of the polygon whose texture coordinates lie in [0, 1).
void ClipToUnitTexCoords(ScreenVertexList& polygon);

} // namespace Vorn
