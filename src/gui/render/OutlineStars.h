#pragma once

#include "gui/render/EffectTimeline.h"
#include "vantr/Point2.h"
#include "lumora/gui/AnimationFrame.h"

#include <memory>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// Stars laid along the outlines of the visible pixels of one frame of an
// image: the take, open, tip and trophy effects share the spacing rule.
class OutlineStars
{
public:
    // A star's point relative to the drawer's position, with its distance
    // along its outline and that outline's length.
    struct Point
    {
        math::Point2<float> point;
        float distance;
        float length;
    };

    // Spacing = total outline length / `num_max`, at least `interval`; each
    // outline of positive length gets stars at 0, spacing, ... below its
    // length.
    static std::vector<Point> points(Vorn::MemoryImage& image, const lumora::AnimationFrame& frame, float interval,
                                     unsigned num_max);
    // Still additive stars of one life time at `origin` + each point, all
    // starting at once.
    static EffectTimeline still_stars(Vorn::MemoryImage& image, const lumora::AnimationFrame& frame,
                                      const math::Point2<float>& origin, const std::shared_ptr<Vorn::MemoryImage>& star,
                                      float interval, unsigned num_max, float life_time);
};

} // namespace vantr::game::gui
