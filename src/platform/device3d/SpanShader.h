#pragma once

#include <cstdint>

namespace platform {

// The colours of a run of pixels before blending: the texture sampled at
// each pixel (nearest texel or bilinear, clamped or wrapped), combined with
// the interpolated diffuse colour as the stage's colour and alpha operations
// select. Without a texture the texel reads as opaque white.
class SpanShader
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

    SpanShader(const Sampler& sampler, Source colour, Source alpha);

    // Writes `count` colours, stepping the attributes by `step` per pixel.
    void shade(Attributes at, const Attributes& step, int count, uint32_t* out) const;

    // The colours `shade` would write, read in place: a run of nearest texels
    // along one texture row, one texel a pixel, inside the texture, whose
    // colour and alpha are the texels' own. Null for any other run.
    const uint32_t* texels_as_is(const Attributes& at, const Attributes& step, int count) const;

private:
    // The sources after an opaque white diffuse run drops out of modulation.
    void sources_for(const Attributes& at, const Attributes& step, Source& colour, Source& alpha) const;
    // One pass over the run: texel, diffuse and their combination per pixel.
    template <bool Textured, bool Linear, Source Colour, Source Alpha>
    void run(Attributes at, const Attributes& step, int count, uint32_t* out) const;
    template <bool Textured, bool Linear>
    void run_for_sources(Source colour, Source alpha, Attributes at, const Attributes& step, int count,
                         uint32_t* out) const;

    Sampler sampler_;
    Source colour_;
    Source alpha_;
};

} // namespace platform
