#include "framework/raster/ClipTriangleToRect.h"

#include <algorithm>
#include <cstdint>

namespace Vorn {

namespace {

// A triangle takes at most two new vertices per plane while it stays convex
// and never more than 24 whatever the rounding; running out drops it.
constexpr int kClipPoolSize = 64;
thread_local RasterVertex gClipVertexPool[kClipPoolSize];
thread_local int gClipVertexCount = 0;

enum class ClipEdge { Left, Right, Top, Bottom };

template <ClipEdge Edge>
bool IsInside(const RasterVertex& vertex, float plane)
{
    if constexpr (Edge == ClipEdge::Left)
        return vertex.x >= plane;
    else if constexpr (Edge == ClipEdge::Right)
        return vertex.x <= plane;
    else if constexpr (Edge == ClipEdge::Top)
        return vertex.y >= plane;
    else
        return vertex.y <= plane;
}

// outside + (inside - outside) * t for one 8-bit channel, truncated.
std::uint32_t InterpolateChannel(std::uint32_t color0, std::uint32_t color1, unsigned shift, float t)
{
    const int outside = static_cast<int>((color0 >> shift) & 0xFF);
    const int inside = static_cast<int>((color1 >> shift) & 0xFF);
    const float value = static_cast<float>(outside) + static_cast<float>(inside - outside) * t;
    const float bounded = value >= 0.0f ? std::min(value, 255.0f) : 0.0f; // NaN gives 0
    return static_cast<std::uint32_t>(bounded) << shift;
}

// Measured from the outside vertex towards the inside one, so a shared edge is
// cut at the same point whichever way it is walked.
void InterpolateVertex(RasterVertex& result, const RasterVertex& inside, const RasterVertex& outside, float t)
{
    result.x = (inside.x - outside.x) * t + outside.x;
    result.y = (inside.y - outside.y) * t + outside.y;
    result.u = (inside.u - outside.u) * t + outside.u;
    result.v = (inside.v - outside.v) * t + outside.v;
    result.color = InterpolateChannel(outside.color, inside.color, 24, t) |
                   InterpolateChannel(outside.color, inside.color, 16, t) |
                   InterpolateChannel(outside.color, inside.color, 8, t) |
                   InterpolateChannel(outside.color, inside.color, 0, t);
}

void InterpolateVertexAtX(RasterVertex& result, const RasterVertex& inside, const RasterVertex& outside, float plane)
{
    InterpolateVertex(result, inside, outside, (plane - outside.x) / (inside.x - outside.x));
}

void InterpolateVertexAtY(RasterVertex& result, const RasterVertex& inside, const RasterVertex& outside, float plane)
{
    InterpolateVertex(result, inside, outside, (plane - outside.y) / (inside.y - outside.y));
}

// One Sutherland-Hodgman pass; `in` and `out` are lists ended by nullptr.
// Returns the number of vertices written, 0 when the pool or the list runs out.
template <ClipEdge Edge>
int ClipPolygon(const RasterVertex* const* in, const RasterVertex** out, float plane)
{
    int count = 0;
    for (int i = 0; in[i] != nullptr; ++i) {
        const RasterVertex* current = in[i];
        const RasterVertex* next = in[i + 1] != nullptr ? in[i + 1] : in[0];
        const bool currentInside = IsInside<Edge>(*current, plane);
        if (currentInside) {
            if (count == kClipListSize - 1)
                return 0;
            out[count++] = current;
        }
        if (currentInside != IsInside<Edge>(*next, plane)) {
            if (count == kClipListSize - 1 || gClipVertexCount == kClipPoolSize)
                return 0;
            RasterVertex& cut = gClipVertexPool[gClipVertexCount++];
            const RasterVertex& inside = currentInside ? *current : *next;
            const RasterVertex& outside = currentInside ? *next : *current;
            if constexpr (Edge == ClipEdge::Left || Edge == ClipEdge::Right)
                InterpolateVertexAtX(cut, inside, outside, plane);
            else
                InterpolateVertexAtY(cut, inside, outside, plane);
            out[count++] = &cut;
        }
    }
    out[count] = nullptr;
    return count;
}

} // namespace

int ClipTriangleToRect(const RasterVertex* out[kClipListSize], const RasterVertex* const triangle[3], float left,
                       float right, float top, float bottom)
{
    gClipVertexCount = 0;
    const RasterVertex* input[kClipListSize] = {triangle[0], triangle[1], triangle[2], nullptr};
    const RasterVertex* temp[kClipListSize];
    if (ClipPolygon<ClipEdge::Left>(input, temp, left) < 3)
        return 0;
    if (ClipPolygon<ClipEdge::Right>(temp, out, right) < 3)
        return 0;
    if (ClipPolygon<ClipEdge::Top>(out, temp, top) < 3)
        return 0;
    const int count = ClipPolygon<ClipEdge::Bottom>(temp, out, bottom);
    return count < 3 ? 0 : count;
}

} // namespace Vorn
