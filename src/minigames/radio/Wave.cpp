/*
 * Advances and paints a travelling sine wave. Time changes only the phase, and drawing computes
 * each point from it, so repeated drawing does not move the pattern.
 */
#include "minigames/radio/Wave.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

#include <cmath>

namespace vantr::radio {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = kPi * 2.0f;

math::Point2<int> truncated(const math::Point2<float>& p)
{
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

} // namespace

void Wave::update(float seconds)
{
    if (length == 0)
        return;
    // The distance moved, as a share of one wavelength, becomes an angle: 50 pixels a second for
    // 0.5 seconds at length 100 is a quarter wave, so π/2 is added.
    phase += speed * seconds * kTwoPi / length;
    phase = std::fmod(phase, kTwoPi);
    if (phase < 0)
        phase += kTwoPi;
    // Adding 2π to a tiny negative remainder can round to 2π itself, which the phase's range
    // excludes.
    if (phase >= kTwoPi)
        phase -= kTwoPi;
}

void Wave::draw(Vorn::Graphics& g) const
{
    g.DrawRect(out_box.left, out_box.top, out_box.lx(), out_box.bottom - out_box.top);
    if (length == 0)
        return;
    const float x0 = static_cast<float>(out_box.left);
    const float x1 = static_cast<float>(out_box.right);
    const float cy = static_cast<float>((out_box.top + out_box.bottom) / 2);
    math::Point2<float> previous;
    for (float x = x0; x < x1; x += 1.0f) {
        // The amplitude spans trough to crest, hence the half: 40 swings 20 pixels either side of
        // the axis.
        const math::Point2<float> p{x, cy + std::sin((x - x0) * 2.0f * kPi / length + phase) * amplitude * 0.5f};
        if (x != x0 && out_box.contains(truncated(previous)) && out_box.contains(truncated(p)))
            draw_line(g, previous, p, color, 0);
        previous = p;
    }
}

void draw_line(Vorn::Graphics& g, const math::Point2<float>& from, const math::Point2<float>& to,
               const Vorn::Color& color, int draw_mode)
{
    if (!g.mDestImage)
        return;
    g.mDestImage->DrawLine(from.x + g.mTransX, from.y + g.mTransY, to.x + g.mTransX, to.y + g.mTransY, color,
                           draw_mode);
}

} // namespace vantr::radio
