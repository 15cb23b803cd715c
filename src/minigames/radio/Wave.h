#pragma once

#include "minigames/radio/WaveParams.h"

#include "vantr/Point2.h"

namespace Vorn {
class Graphics;
}

namespace vantr::radio {

// A travelling sine wave in its box: the settings' wave and its phase.
struct Wave : WaveParams
{
    // Radians within [0, 2π).
    float phase = 0;

    Wave& operator=(const WaveParams& params)
    {
        WaveParams::operator=(params);
        return *this;
    }

    // Moves the pattern by `speed` pixels a second; a wave without length
    // stands still.
    void update(float seconds);
    // The box outline in the context's colour, then the wave in its own
    // colour, one line per pixel column, only where both ends lie in the
    // box. A wave without length draws no wave.
    void draw(Vorn::Graphics& g) const;
};

// A line straight onto the context's destination, translated but not clipped.
void draw_line(Vorn::Graphics& g, const math::Point2<float>& from, const math::Point2<float>& to,
               const Vorn::Color& color, int draw_mode);

} // namespace vantr::radio
