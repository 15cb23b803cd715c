/*
 * Reveals a picture along a brush stroke and reports when the brush leaves the picture's visible
 * trace. start hides the working copy, and stroke_to paints the segment from the previous point to
 * the new one through stamp, which passes the pixels within the radius to visit. The original
 * picture supplies both the colours and the test for being on the trace, while a table keeps the
 * closest approach per pixel. A picture has to be set before start, and stroke_to does nothing
 * until a stroke has started.
 */
#include "minigames/board_recovery/LineBrushEffect.h"

#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vantr::board_recovery {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A stroke whose centre passes this close to the trace's edge has strayed.
constexpr float kStrayDistance = 1.0f;

float sign(float value)
{
    return float(math::sign(value));
}

float length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// The distance of pixel (x, y) from the segment a-b (a != b), on integers.
float segment_distance(int x, int y, const math::Point2<int>& a, const math::Point2<int>& b)
{
    const float vx = float(x - a.x);
    const float vy = float(y - a.y);
    const float sx = float(b.x - a.x);
    const float sy = float(b.y - a.y);
    // The dot product tells which part of the segment is nearest. For a = (0, 0) and b = (10, 0),
    // pixel (3, 4) gives 30, between 0 and 100, so the cross product over the length yields 40 /
    // 10 = 4. Pixel (13, 4) gives 130, past the end, so its distance to b counts: 5.
    const float along = vx * sx + vy * sy;
    if (along < 0.0f)
        return length(vx, vy);
    if (along > sx * sx + sy * sy)
        return length(float(x - b.x), float(y - b.y));
    return std::fabs(vx * sy - vy * sx) / length(sy, -sx);
}

} // namespace

struct LineBrushEffect::Impl
{
    // Read but not painted on. The working copy has the same size, so one index serves both
    // pictures and the distance table.
    std::shared_ptr<Vorn::MemoryImage> image_orig;
    std::unique_ptr<Vorn::MemoryImage> image_curr;
    // Per pixel, the nearest brush distance that painted it in this stroke.
    std::vector<float> distances;
    bool active = false;
    math::Point2<float> last_point;
    float size = 0;
    float strength = 0;
    float soft_edge = 0;

    int brush_alpha(float d, float radius) const;
    // One pixel within the brush; lowers `off_trace` for a pixel off the trace.
    void visit(int x, int y, float d, float radius, float& off_trace);
};

// Full strength inside, falling along a parabola across the soft edge. With strength 255, radius
// 10 and soft edge 4, d = 8 gives t = 0.5 and 191. With a soft edge of 0 the middle branch is not
// reached, so nothing is divided by 0.
int LineBrushEffect::Impl::brush_alpha(float d, float radius) const
{
    if (d > radius)
        return 0;
    if (d > radius - soft_edge) {
        const float t = (d - (radius - soft_edge)) / soft_edge;
        return int(strength * (1.0f - t * t));
    }
    return int(strength);
}

void LineBrushEffect::Impl::visit(int x, int y, float d, float radius, float& off_trace)
{
    const int width = image_curr->GetWidth();
    const int height = image_curr->GetHeight();
    // There is no trace outside the picture, so such a pixel counts as off it.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        off_trace = std::min(off_trace, d);
        return;
    }
    const int brush_alpha_ = brush_alpha(d, radius);
    VANTR_EXPECT(0 <= brush_alpha_ && brush_alpha_ <= 255);
    // A pixel faded to 0 is neither painted nor counted as straying. Above 0 the value has no
    // further effect on the colour.
    if (brush_alpha_ <= 0)
        return;
    const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
    const uint32_t source = image_orig->GetBits()[at];
    // Painting from the original, and only on a closer approach, lets segments overlap without
    // fading what is already revealed.
    if (distances[at] > d) {
        distances[at] = d;
        // The rim shows nothing; a brush of size 0 is all rim.
        const float ratio = d < radius ? d / radius : 1.0f;
        // At d = 6 and radius 10 the ratio is 0.6 and k is 0.8, so a channel of 101 becomes 80.
        // Alpha is scaled along with the colours.
        const float k = std::sqrt(1.0f - ratio * ratio);
        uint32_t pixel = 0;
        for (int shift = 0; shift < 32; shift += 8)
            pixel |= uint32_t(float((source >> shift) & 0xFFu) * k) << shift;
        image_curr->GetBits()[at] = pixel;
    }
    // Tested even when the pixel was not repainted, so going back over an old part of the stroke
    // can still stray.
    if ((source >> 24) == 0)
        off_trace = std::min(off_trace, d);
}

LineBrushEffect::LineBrushEffect() : m(std::make_unique<Impl>()) {}

LineBrushEffect::~LineBrushEffect() = default;

void LineBrushEffect::set_picture(std::shared_ptr<Vorn::MemoryImage> picture)
{
    m->image_orig = std::move(picture);
    // The deep copy lets strokes change pixels without losing the source; a null picture empties
    // both.
    m->image_curr = m->image_orig ? std::make_unique<Vorn::MemoryImage>(*m->image_orig) : nullptr;
}

void LineBrushEffect::start(const math::Point2<float>& point, float size, float strength, float soft_edge)
{
    m->size = size;
    m->strength = strength;
    m->soft_edge = soft_edge;
    if (!VANTR_EXPECT(m->image_orig && m->image_curr))
        return;
    const int width = m->image_curr->GetWidth();
    const int height = m->image_curr->GetHeight();
    uint32_t* bits = m->image_curr->GetBits();
    // Only alpha is cleared, which makes the working copy transparent; visit later writes whole
    // pixels from the original.
    for (int i = 0, count = width * height; i < count; ++i)
        bits[i] &= 0x00FFFFFFu;
    m->image_curr->BitsChanged();
    // Infinity lets the first visit of a pixel win at whatever distance it happens.
    m->distances.assign(std::size_t(width) * std::size_t(height), kInfinity);
    m->active = true;
    // The first stroke_to therefore paints from the point of the press.
    m->last_point = point;
}

bool LineBrushEffect::stroke_to(float, const math::Point2<float>& point)
{
    if (!m->active)
        return false;
    const math::Point2<int> from{int(m->last_point.x), int(m->last_point.y)};
    const math::Point2<int> to{int(point.x), int(point.y)};
    // The time step plays no part. If no pixel off the trace was touched, stamp returns infinity
    // and the stroke goes on. A resting cursor gives two equal points, which stamp handles as a
    // level segment.
    const bool strayed = stamp(from, to) <= kStrayDistance;
    m->last_point = point;
    return strayed;
}

void LineBrushEffect::stop()
{
    m->active = false;
}

bool LineBrushEffect::active() const
{
    return m->active;
}

// The effect keeps ownership; the pointer is null without a picture and stops being valid at the
// next set_picture.
Vorn::MemoryImage* LineBrushEffect::image() const
{
    return m->image_curr.get();
}

float LineBrushEffect::stamp(const math::Point2<int>& a, const math::Point2<int>& b)
{
    float off_trace = kInfinity;
    if (!m->image_orig || !m->image_curr)
        return off_trace;
    const float radius = m->size * 0.5f;
    // Rounds the radius up past its fraction: size 5 gives radius 2.5 and a reach of 3.
    const int reach = int(radius) + 1;
    // Equal rows need their own branch because the sloped one divides by the height dy.
    if (a.y == b.y) {
        // A level segment (or a point): the box around it holds every pixel
        // within the radius.
        const int left = std::min(a.x, b.x);
        const int right = std::max(a.x, b.x);
        for (int y = a.y - reach; y <= a.y + reach; ++y) {
            for (int x = left - reach; x <= right + reach; ++x) {
                // Beyond either end the distance is taken to that end point, which rounds the
                // caps; between them only the row difference counts.
                const float d = x < left    ? length(float(x - left), float(y - a.y))
                                : x > right ? length(float(x - right), float(y - a.y))
                                            : std::fabs(float(y - a.y));
                if (d <= radius)
                    m->visit(x, y, d, radius, off_trace);
            }
        }
    } else {
        // A sloped segment: a band of rows from the upper end T to the lower
        // end U, each row a run of columns about the segment's line.
        const math::Point2<int>& top = a.y < b.y ? a : b;
        const math::Point2<int>& bottom = a.y < b.y ? b : a;
        const float dx = float(std::abs(a.x - b.x));
        const float dy = float(bottom.y - top.y);
        const float len = length(dx, dy);
        float sx = sign(float(top.x - bottom.x));
        float sw = sign(dx - dy) * sx;
        // A vertical segment leans neither way, so the signs are fixed. From (10, 10) to (10, 20)
        // with radius 3 this gives w = 3, h = 3, shift = -3, e = 4 and c = 4: rows 6 to 24, within
        // columns 6 to 14.
        if (dx == 0.0f) {
            sx = 1.0f;
            sw = -1.0f;
        }
        const float w = (dx + dy) * radius / len;
        // Half the band's width measured along a row, which grows as the segment flattens. With dx
        // = 30, dy = 40 and radius 5, len is 50 and h is 6.25 in size.
        const float h = radius * len / dy * sx;
        // An exactly diagonal segment can make the root's argument a hair
        // below 0.
        const float shift = std::sqrt(std::max(0.0f, 2.0f * radius * radius - w * w)) * sw;
        const int e = int(w) + 1;
        const int c = int(sign(h) + h);
        // The limits cut off the run's overshoot near the ends. As len is at least dy, c is no
        // smaller than the radius, so no pixel within the brush is lost to them.
        const int left_limit = std::min(a.x, b.x) - std::abs(c);
        const int right_limit = std::max(a.x, b.x) + std::abs(c);
        for (int y = top.y - e; y <= bottom.y + e; ++y) {
            // Shifts the run sideways row by row along the slope, starting from 0 in the band's
            // first row.
            const float q = float(bottom.x - top.x) * float(y - (top.y - e)) / dy;
            const int x1 = int(sign(q) + float(top.x) + shift + q);
            const int x2 = x1 + 2 * c;
            const int from = std::max(std::min(x1, x2), left_limit);
            const int to = std::min(std::max(x1, x2), right_limit);
            for (int x = from; x <= to; ++x) {
                // The run is a rough cover; this distance decides which of its pixels the brush
                // touches.
                const float d = segment_distance(x, y, a, b);
                if (d <= radius)
                    m->visit(x, y, d, radius, off_trace);
            }
        }
    }
    // Announced once, after the direct writes to the pixels are finished.
    m->image_curr->BitsChanged();
    return off_trace;
}

} // namespace vantr::board_recovery
