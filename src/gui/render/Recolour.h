#pragma once

#include "vantr/Box2.h"

#include <array>
#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::logic {
class TextureQuad;
}

namespace vantr::game::gui {

// A designer's colouring of an object's picture on one place.
struct RecolourParams
{
    float brightness = 0;  // added to each channel, in units of 255
    float contrast = 0;    // away from the picture's mean grey
    float saturation = 0;  // -1 is grey
    float hue = 0;         // rotates red, green and blue; period 2
    float alpha = 0;       // alpha times 1 + alpha
    bool colorize = false;
    std::array<int, 3> colorize_color{};
    bool flip_x = false;
    bool flip_y = false;

    // The colour values of an object's drawing parameters.
    static RecolourParams of(const logic::TextureQuad& params);
};

// Recomputes the pixels of `target` inside `rectangle` (right and bottom
// exclusive; empty: the whole image) from `source`, which has the target's
// size. An empty target becomes a full copy of the source first.
void recolour(std::shared_ptr<Vorn::MemoryImage>& target, math::Box2<int> rectangle, Vorn::MemoryImage& source,
              const RecolourParams& params);

} // namespace vantr::game::gui
