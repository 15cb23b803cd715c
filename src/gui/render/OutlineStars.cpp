/*
 * Spreads stars evenly along an image's outlines. points() measures every outline first, derives
 * one common spacing from the total and then walks each outline with it; still_stars() turns those
 * points into a timeline of unmoving stars.
 */
#include "gui/render/OutlineStars.h"

#include "gui/render/ImageContours.h"
#include "gui/render/LevelsDrawing.h"
#include "gui/render/SpotRenderer.h"
#include "vantr/MathHelpers.h"

#include <numbers>

namespace vantr::game::gui {

std::vector<OutlineStars::Point> OutlineStars::points(Vorn::MemoryImage& image, const lumora::AnimationFrame& frame,
                                                      float interval, unsigned num_max)
{
    ImageContours contours;
    contours.build(image, 0, frame.offset, frame.rect);
    float total = 0;
    for (std::size_t i = 0; i < contours.size(); ++i)
        total += contours.length(i);
    // `num_max` sets the spacing and is no strict cap, since every outline starts anew at 0.
    // Outlines of 100 and 50 with a maximum of 10 give spacing 15, hence 7 + 4 = 11 stars. A
    // maximum of 0 leaves one star per outline.
    float spacing = num_max > 0 ? total / float(num_max) : total;
    if (spacing < interval)
        spacing = interval;
    std::vector<Point> result;
    // From here on the spacing is positive, so the walk below always advances.
    if (spacing <= 0)
        return result;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const float length = contours.length(i);
        for (float d = 0; d < length; d += spacing)
            result.push_back({contours.point_at(i, d), d, length});
    }
    return result;
}

EffectTimeline OutlineStars::still_stars(Vorn::MemoryImage& image, const lumora::AnimationFrame& frame,
                                         const math::Point2<float>& origin,
                                         const std::shared_ptr<Vorn::MemoryImage>& star, float interval,
                                         unsigned num_max, float life_time)
{
    EffectTimeline timeline;
    // With no outlines the timeline is returned empty. The stars share one image and differ only
    // in place and random angle.
    for (const Point& p : points(image, frame, interval, num_max)) {
        SpotRenderer::Motion motion;
        motion.centre = origin + p.point;
        motion.angle = math::random_unit() * 2 * std::numbers::pi_v<float>;
        timeline.add(0, std::make_shared<SpotRenderer>(star, motion, 0.0f, life_time, life_time, true,
                                                       levels_drawing::star, false, true));
    }
    return timeline;
}

} // namespace vantr::game::gui
