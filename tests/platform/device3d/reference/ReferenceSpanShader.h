#pragma once

#include <cstdint>

namespace platform::reference {

// As the software 3D device had it before its fast paths, kept unchanged
// beside the tests as the reference that it must match pixel for pixel.

// The colours of a run of pixels before blending: the texture sampled at
// each pixel (nearest texel or bilinear, clamped or wrapped), combined with
// the interpolated diffuse colour as the stage's colour and alpha operations
// select. Without a texture the texel reads as opaque white.
class ReferenceSpanShader
{
public:
    // What a channel group (colour or alpha) is made of.
    enum class Source
    {
        Diffuse,
        Texture,
        Modulate, // texture × diffuse / 255, rounded
    };

    struct Sampler
    {
        const uint32_t* texels = nullptr; // 0xAARRGGBB, rows without padding; null: no texture
        int width = 0;
        int height = 0;
        bool clampU = true; // else wrap
        bool clampV = true;
        bool linear = false;
    };

    // Attributes at one pixel: texture position in texels and diffuse
    // channels in 0..255, all in 16.16 fixed point. A texel's centre lies at
    // its index + 0.5.
    struct Attributes
    {
        int64_t u = 0;
        int64_t v = 0;
        int64_t a = 0;
        int64_t r = 0;
        int64_t g = 0;
        int64_t b = 0;
    };

    ReferenceSpanShader(const Sampler& sampler, Source colour, Source alpha);

    // Writes `count` colours, stepping the attributes by `step` per pixel.
    void shade(Attributes at, const Attributes& step, int count, uint32_t* out) const;

private:
    template <bool Linear> void sample(Attributes at, const Attributes& step, int count, uint32_t* out) const;

    Sampler sampler_;
    Source colour_;
    Source alpha_;
};

} // namespace platform::reference
