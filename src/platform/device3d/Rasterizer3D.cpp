#include "platform/device3d/Rasterizer3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace platform {

// A vertex's attributes as doubles: position, texture position in texels,
// diffuse channels.
struct Rasterizer3D::Point
{
    double x, y;
    std::array<double, 6> values; // u, v, a, r, g, b

    Point() = default;
    Point(const ScreenVertex& v, int textureWidth, int textureHeight)
        : x(v.x), y(v.y),
          values{double{v.u} * textureWidth,
                 double{v.v} * textureHeight,
                 double(v.diffuse >> 24),
                 double((v.diffuse >> 16) & 0xFF),
                 double((v.diffuse >> 8) & 0xFF),
                 double(v.diffuse & 0xFF)}
    {
    }
};

namespace {

constexpr int kChunk = 256;
constexpr double kOne = 65536.0;

// Limits a coordinate to what the scan loops can count in int.
double bounded(double value)
{
    return std::clamp(value, -1.0e9, 1.0e9);
}

// Limited so that stepping across the widest span stays far inside 64 bits.
int64_t fixed(double value)
{
    return static_cast<int64_t>(std::floor(std::clamp(value, -1.0e9, 1.0e9) * kOne + 0.5));
}

// A starting value; colour channels get half a step added, so that the
// truncation in the shader rounds to the nearest.
SpanShader::Attributes start_attributes(const std::array<double, 6>& v)
{
    return {fixed(v[0]), fixed(v[1]), fixed(v[2]) + 0x8000, fixed(v[3]) + 0x8000, fixed(v[4]) + 0x8000,
            fixed(v[5]) + 0x8000};
}

SpanShader::Attributes step_attributes(const std::array<double, 6>& v)
{
    return {fixed(v[0]), fixed(v[1]), fixed(v[2]), fixed(v[3]), fixed(v[4]), fixed(v[5])};
}

// x of the edge from `top` to `bottom` (top.y < bottom.y) at height y,
// computed from the edge's own end points only, so that both triangles of a
// shared edge get the same value.
template <class P> double edge_x(const P& top, const P& bottom, double y)
{
    return top.x + (y - top.y) * (bottom.x - top.x) / (bottom.y - top.y);
}

} // namespace

Rasterizer3D::Rasterizer3D(const RenderTarget& target, const Scissor& scissor, const SpanShader::Sampler& sampler,
                           bool magLinear, bool minLinear, SpanShader::Source colour, SpanShader::Source alpha,
                           const SpanBlender& blender)
    : target_(target), scissor_(scissor), sampler_(sampler), magLinear_(magLinear), minLinear_(minLinear),
      colour_(colour), alpha_(alpha), blender_(blender), waiting_(std::make_unique<Setup[]>(kBatch))
{
}

Rasterizer3D::~Rasterizer3D()
{
    finish();
}

SpanShader Rasterizer3D::shader_for(double texelsPerPixel) const
{
    SpanShader::Sampler sampler = sampler_;
    sampler.linear = texelsPerPixel > 1.0 ? minLinear_ : magLinear_;
    return SpanShader(sampler, colour_, alpha_);
}

void Rasterizer3D::span(const SpanShader& shader, const SpanShader::Attributes& start,
                        const SpanShader::Attributes& step, int x, int y, int count) const
{
    uint8_t* dest = target_.pixels + static_cast<ptrdiff_t>(y) * target_.pitch +
                    static_cast<ptrdiff_t>(x) * blender_.bytes;
    // An unscaled run of texels as they are blends straight from the texture.
    if (const uint32_t* texels = shader.texels_as_is(start, step, count))
        return blender_.blend(texels, count, dest);
    uint32_t colours[kChunk];
    SpanShader::Attributes at = start;
    while (count > 0)
    {
        const int n = std::min(count, kChunk);
        shader.shade(at, step, n, colours);
        blender_.blend(colours, n, dest);
        at.u += step.u * n;
        at.v += step.v * n;
        at.a += step.a * n;
        at.r += step.r * n;
        at.g += step.g * n;
        at.b += step.b * n;
        dest += static_cast<ptrdiff_t>(n) * blender_.bytes;
        count -= n;
    }
}

// A triangle ready for scan conversion: its vertices by height, the plane
// gradients of its attributes and the rows it covers inside the scissor.
struct Rasterizer3D::Setup
{
    Point p[3];
    std::array<double, 6> ddx{}, ddy{};
    std::optional<SpanShader> shader;
    SpanShader::Attributes step;
    int yStart = 0;
    int yEnd = 0;
    bool longLeft = false;
};

bool Rasterizer3D::set_up(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, Setup& setup) const
{
    Point (&p)[3] = setup.p;
    p[0] = Point(a, sampler_.width, sampler_.height);
    p[1] = Point(b, sampler_.width, sampler_.height);
    p[2] = Point(c, sampler_.width, sampler_.height);
    for (Point& q : p)
    {
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            return false;
        q.x = bounded(q.x);
        q.y = bounded(q.y);
    }
    std::sort(std::begin(p), std::end(p), [](const Point& l, const Point& r) { return l.y < r.y; });
    const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    const double e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    const double area = e1x * e2y - e2x * e1y;
    if (area == 0)
        return false;

    // Plane gradients of every attribute.
    for (size_t i = 0; i < 6; ++i)
    {
        const double d1 = p[1].values[i] - p[0].values[i], d2 = p[2].values[i] - p[0].values[i];
        setup.ddx[i] = (d1 * e2y - d2 * e1y) / area;
        setup.ddy[i] = (d2 * e1x - d1 * e2x) / area;
    }
    const double texelsPerPixel =
        std::max(std::hypot(setup.ddx[0], setup.ddx[1]), std::hypot(setup.ddy[0], setup.ddy[1]));
    setup.shader = shader_for(texelsPerPixel);
    setup.step = step_attributes(setup.ddx);

    setup.yStart = std::max(static_cast<int>(std::ceil(p[0].y)), scissor_.top);
    setup.yEnd = std::min(static_cast<int>(std::ceil(p[2].y)), scissor_.bottom);
    // The long edge runs from the top to the bottom vertex; it is on the
    // left when the middle vertex lies right of it.
    setup.longLeft = area > 0;
    return setup.yStart < setup.yEnd;
}

void Rasterizer3D::row(const Setup& setup, int y) const
{
    const Point (&p)[3] = setup.p;
    const double longX = edge_x(p[0], p[2], y);
    const double shortX = y < p[1].y ? edge_x(p[0], p[1], y) : edge_x(p[1], p[2], y);
    const double left = setup.longLeft ? longX : shortX, right = setup.longLeft ? shortX : longX;
    const int xStart = std::max(static_cast<int>(std::ceil(left)), scissor_.left);
    const int xEnd = std::min(static_cast<int>(std::ceil(right)), scissor_.right);
    if (xStart >= xEnd)
        return;
    std::array<double, 6> at;
    for (size_t i = 0; i < 6; ++i)
        at[i] = p[0].values[i] + (xStart - p[0].x) * setup.ddx[i] + (y - p[0].y) * setup.ddy[i];
    span(*setup.shader, start_attributes(at), setup.step, xStart, y, xEnd - xStart);
}

void Rasterizer3D::triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    if (!set_up(a, b, c, waiting_[waitingCount_]))
        return;
    if (++waitingCount_ == kBatch)
        finish();
}

void Rasterizer3D::finish()
{
    const Setup* const waiting = waiting_.get();
    const int count = std::exchange(waitingCount_, 0);
    if (count == 0)
        return;
    int top = waiting[0].yStart, bottom = waiting[0].yEnd;
    for (int k = 1; k < count; ++k)
    {
        top = std::min(top, waiting[k].yStart);
        bottom = std::max(bottom, waiting[k].yEnd);
    }
    for (int y = top; y < bottom; ++y)
        for (int k = 0; k < count; ++k)
            if (y >= waiting[k].yStart && y < waiting[k].yEnd)
                row(waiting[k], y);
}

void Rasterizer3D::line(const ScreenVertex& a, const ScreenVertex& b)
{
    finish();
    Point p0(a, sampler_.width, sampler_.height), p1(b, sampler_.width, sampler_.height);
    for (Point* q : {&p0, &p1})
    {
        if (!std::isfinite(q->x) || !std::isfinite(q->y))
            return;
        q->x = bounded(q->x);
        q->y = bounded(q->y);
    }
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const double major = xMajor ? dx : dy;
    if (major == 0)
        return;
    const double from = xMajor ? p0.x : p0.y;
    const int first = static_cast<int>(std::floor(from + 0.5));
    const int end = static_cast<int>(std::floor(from + major + 0.5));
    // The covered pixels along the major axis, first end in, last end out,
    // cut to the scissor.
    int low = major > 0 ? first : end + 1;
    int high = major > 0 ? end - 1 : first;
    low = std::max(low, xMajor ? scissor_.left : scissor_.top);
    high = std::min(high, (xMajor ? scissor_.right : scissor_.bottom) - 1);
    std::array<double, 6> per{};
    for (size_t i = 0; i < 6; ++i)
        per[i] = (p1.values[i] - p0.values[i]) / std::abs(major);
    const SpanShader shader = shader_for(std::hypot(per[0], per[1]));
    const SpanShader::Attributes none{};
    for (int m = low; m <= high; ++m)
    {
        const double t = std::clamp((m - from) / major, 0.0, 1.0);
        const double minor = xMajor ? p0.y + t * dy : p0.x + t * dx;
        const int other = static_cast<int>(std::floor(minor + 0.5));
        const int x = xMajor ? m : other, y = xMajor ? other : m;
        if (x < scissor_.left || x >= scissor_.right || y < scissor_.top || y >= scissor_.bottom)
            continue;
        std::array<double, 6> at;
        for (size_t i = 0; i < 6; ++i)
            at[i] = p0.values[i] + t * (p1.values[i] - p0.values[i]);
        span(shader, start_attributes(at), none, x, y, 1);
    }
}

} // namespace platform
