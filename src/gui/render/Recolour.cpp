/*
 * Recomputes a picture pixel by pixel from an untouched source, so changed parameters can be
 * applied again without piling up on earlier results. For each pixel, recolour() picks the source
 * position with the flips, then either tints or rotates the hue, and after that applies
 * brightness, contrast, saturation and alpha in this order. The order matters, as the steps in
 * between cut values off at 255 or 0.
 */
#include "gui/render/Recolour.h"

#include "gui/render/FloatColour.h"
#include "logic/TextureQuad.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstring>

namespace vantr::game::gui {

namespace {

// The hue rotation's weights of a pixel's own channel (a), the next (b)
// and the one after (c).
struct HueWeights
{
    float a, b, c;
};

// Expects a hue from -2 to 2, as only one period is added to a negative one. The weights then lie
// in 0 to 1 and sum to 1, so greys keep their value. Hue 0 gives {1, 0, 0}, no change; 2/3 gives
// {0, 0, 1}, which turns red into green; -0.5 becomes 1.5 and gives {0.25, 0.75, 0}.
HueWeights hue_weights(float hue)
{
    if (hue < 0)
        hue += 2;
    const float e = 3 - 1.5f * hue;
    if (e <= 1)
        return {1 - e, e, 0};
    if (e <= 2)
        return {0, 2 - e, e - 1};
    return {e - 2, 0, 3 - e};
}

float grey_mean(const Vorn::MemoryImage& image)
{
    const std::uint32_t* bits = const_cast<Vorn::MemoryImage&>(image).GetBits();
    const std::size_t count = std::size_t(image.GetWidth()) * std::size_t(image.GetHeight());
    // Guards the divisions by count below.
    if (count == 0)
        return 0;
    double r = 0, g = 0, b = 0;
    for (std::size_t i = 0; i < count; ++i) {
        r += (bits[i] >> 16) & 0xFF;
        g += (bits[i] >> 8) & 0xFF;
        b += bits[i] & 0xFF;
    }
    return float((r / double(count) + g / double(count) + b / double(count)) / 3);
}

float clamp255(float x)
{
    return std::clamp(x, 0.0f, 255.0f);
}

} // namespace

RecolourParams RecolourParams::of(const logic::TextureQuad& quad)
{
    RecolourParams params;
    params.brightness = quad.display_values[0];
    params.contrast = quad.display_values[1];
    params.saturation = quad.display_values[2];
    params.hue = quad.display_values[3];
    params.alpha = quad.alpha;
    params.colorize = quad.display_flag != 0;
    // Copies raw bytes over the three ints, so the block must not be larger than colorize_color.
    std::memcpy(params.colorize_color.data(), quad.display_block.data(), quad.display_block.size());
    params.flip_x = quad.display_flags[0] != 0;
    params.flip_y = quad.display_flags[1] != 0;
    return params;
}

void recolour(std::shared_ptr<Vorn::MemoryImage>& target, math::Box2<int> rectangle, Vorn::MemoryImage& source,
              const RecolourParams& params)
{
    if (!target)
        target = std::make_shared<Vorn::MemoryImage>(source);
    Vorn::MemoryImage& out = *target;
    const int w = out.GetWidth(), h = out.GetHeight();
    // The source is read with the target's width: both must be one size.
    if (source.GetWidth() != w || source.GetHeight() != h)
        return;
    // Tested before the clamping below, so a rectangle that lies wholly outside the image changes
    // nothing instead of standing for the whole image.
    if (rectangle.right - rectangle.left < 1 || rectangle.bottom - rectangle.top < 1)
        rectangle = {0, 0, w, h};
    rectangle = {std::max(rectangle.left, 0), std::max(rectangle.top, 0), std::min(rectangle.right, w),
                 std::min(rectangle.bottom, h)};

    // Taken over the whole target, not just the rectangle, and before the loop overwrites any of
    // it. Without contrast nothing uses it.
    const float mean = params.contrast != 0 ? grey_mean(out) : 0;
    const HueWeights k = hue_weights(params.hue);
    const float s = params.saturation + 1;
    const std::uint32_t* in = source.GetBits();
    std::uint32_t* bits = out.GetBits();
    for (int y = rectangle.top; y < rectangle.bottom; ++y) {
        const int sy = params.flip_y ? h - 1 - y : y;
        for (int x = rectangle.left; x < rectangle.right; ++x) {
            const int sx = params.flip_x ? w - 1 - x : x;
            const std::uint32_t p = in[sy * w + sx];
            const FloatColour colour = FloatColour::from_packed(p);
            const float a = colour.alpha, r = colour.red, g = colour.green, b = colour.blue;
            float nr, ng, nb;
            if (params.colorize) {
                const float l = (r + g + b) / 3;
                const auto& tint = params.colorize_color;
                // Dark pixels blend from black to the tint, light ones from the tint to white.
                // With a tint channel of 100, a lightness of 63.75 gives 50 and 191.25 gives
                // 177.5.
                if (l < 127.5f) {
                    const float t = l / 127.5f;
                    nr = t * float(tint[0]);
                    ng = t * float(tint[1]);
                    nb = t * float(tint[2]);
                } else {
                    const float t = (l - 127.5f) / 127.5f;
                    nr = (1 - t) * float(tint[0]) + 255 * t;
                    ng = (1 - t) * float(tint[1]) + 255 * t;
                    nb = (1 - t) * float(tint[2]) + 255 * t;
                }
            } else {
                nr = k.a * r + k.b * g + k.c * b;
                ng = k.c * r + k.a * g + k.b * b;
                nb = k.b * r + k.c * g + k.a * b;
            }
            const float lift = params.brightness * 255;
            // Only the upper end is cut here; values below 0 from a negative brightness last until
            // a later clamp.
            nr = std::min(nr + lift, 255.0f);
            ng = std::min(ng + lift, 255.0f);
            nb = std::min(nb + lift, 255.0f);
            if (params.contrast != 0) {
                // Pushes values away from the mean: with mean 100 and contrast 0.5, 120 becomes
                // 130 and 80 becomes 70.
                nr = clamp255(nr + (nr - mean) * params.contrast);
                ng = clamp255(ng + (ng - mean) * params.contrast);
                nb = clamp255(nb + (nb - mean) * params.contrast);
            }
            const float grey = (nr + ng + nb) / 3;
            // s is 0 for a saturation of -1, which leaves just the grey, and 1 for no change. The
            // clamp also keeps each channel within its eight bits when packed below.
            nr = clamp255(grey + s * (nr - grey));
            ng = clamp255(grey + s * (ng - grey));
            nb = clamp255(grey + s * (nb - grey));
            const float na = clamp255((params.alpha + 1) * a);
            bits[y * w + x] = (std::uint32_t(na) << 24) | (std::uint32_t(nr) << 16) | (std::uint32_t(ng) << 8) |
                              std::uint32_t(nb);
        }
    }
    // The pixels were written through the raw pointer, so the image has to be told.
    out.BitsChanged();
}

} // namespace vantr::game::gui
