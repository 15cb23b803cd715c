#pragma once

#include "platform/device3d/RenderTarget.h"
#include "platform/device3d/ScreenVertex.h"
#include "platform/device3d/SpanBlender.h"
#include "platform/device3d/SpanShader.h"

#include <memory>

namespace platform {

// Scan conversion of the software 3D device. Pixel centres lie on integer
// coordinates. A triangle covers the pixels whose centres lie inside it, and
// of those on an edge only the ones on a top or left edge, so triangles that
// share an edge never both draw a pixel of it. Colour and texture position
// are interpolated linearly over the screen.
class Rasterizer3D
{
public:
    // Pixels outside [left, right) × [top, bottom) are never written.
    struct Scissor
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // `sampler` describes the bound texture (its `linear` is chosen per
    // primitive: `minLinear` where a pixel spans more than one texel, else
    // `magLinear`).
    Rasterizer3D(const RenderTarget& target, const Scissor& scissor, const SpanShader::Sampler& sampler,
                 bool magLinear, bool minLinear, SpanShader::Source colour, SpanShader::Source alpha,
                 const SpanBlender& blender);
    ~Rasterizer3D();

    // Triangles are drawn a few at a time, row by row, each row's spans in
    // the order the triangles came: every pixel sees the same writes in the
    // same order as one triangle after another would give it, and the two
    // halves of a quad read their texture rows in one sweep, not two.
    // `finish` draws the ones still waiting, as the end of the rasteriser
    // does.
    void triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
    void finish();
    // The pixels along the longer axis from the first end on, the last end
    // left out (drawn by the next segment of a strip).
    void line(const ScreenVertex& a, const ScreenVertex& b);

private:
    struct Point;
    struct Setup;
    // False for a triangle that covers no pixel.
    bool set_up(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, Setup& setup) const;
    void row(const Setup& setup, int y) const;

    static constexpr int kBatch = 4;
    void span(const SpanShader& shader, const SpanShader::Attributes& start, const SpanShader::Attributes& step,
              int x, int y, int count) const;
    SpanShader shader_for(double texelsPerPixel) const;

    RenderTarget target_;
    Scissor scissor_;
    SpanShader::Sampler sampler_;
    bool magLinear_;
    bool minLinear_;
    SpanShader::Source colour_;
    SpanShader::Source alpha_;
    const SpanBlender& blender_;
    std::unique_ptr<Setup[]> waiting_;
    int waitingCount_ = 0;
};

} // namespace platform
