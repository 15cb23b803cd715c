/*
 * Builds the path in two passes: first a spline keyed by straight distances between the points,
 * then the result, with the same points keyed by lengths measured along that first spline.
 */
#include "gui/level/WanderPath.h"

#include <algorithm>
#include <vector>

namespace vantr::game::gui {

namespace {

using Vector = math::Vector2<float>;

// Sampling finer than this share of the whole chord length adds nothing.
constexpr float kFinestShare = 100000.0f;

} // namespace

void build_wander_path(WanderCurve& path, const Vector& start, int points, float minimum_step,
                       const std::function<Vector(int index)>& next_point)
{
    path.clear();
    WanderCurve chords;
    std::vector<Vector> values{start};
    std::vector<float> times{0.0f};
    chords.add_key(start, 0.0f);
    for (int i = 1; i < points; ++i) {
        const Vector point = next_point(i);
        times.push_back(times.back() + math::length(point - values.back()));
        values.push_back(point);
        chords.add_key(point, times.back());
    }
    // The lower bound limits sampling to about 100000 steps over the whole path. A step of 0
    // remains possible when all points coincide, and the sampling loop tests for it because it
    // would otherwise never advance.
    const float step = std::max(minimum_step, (times.back() - times.front()) / kFinestShare);

    float arc = 0.0f;
    path.add_key(start, arc);
    for (std::size_t j = 1; j < values.size(); ++j) {
        Vector previous = values[j - 1];
        float sum = 0.0f;
        for (int k = 1; step > 0.0f && times[j - 1] + static_cast<float>(k) * step < times[j]; ++k) {
            const Vector sample = chords.value(times[j - 1] + static_cast<float>(k) * step);
            sum += math::length(sample - previous);
            previous = sample;
        }
        // The last piece ends on the point itself: for times 0 to 10 and step 4, samples fall at 4
        // and 8, and this adds the rest.
        sum += math::length(values[j] - previous);
        arc += sum;
        path.add_key(values[j], arc);
    }
    path.set_end_tangents({}, {});
}

} // namespace vantr::game::gui
