#pragma once

#include "framework/graphics/Color.h"
#include "vantr/Box2.h"

namespace vantr::radio {

// One wave as the settings give it.
struct WaveParams
{
    // Pixels from crest to crest.
    float length = 0;
    // Pixels from trough to crest.
    float amplitude = 0;
    // Where the wave is drawn; its vertical middle is the wave's axis.
    math::Box2<int> out_box;
    Vorn::Color color;
    // Pixels per second; a positive speed moves the pattern to the left.
    float speed = 0;
};

} // namespace vantr::radio
