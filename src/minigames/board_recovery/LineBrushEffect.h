#pragma once

#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::board_recovery {

// A round brush that reveals a line's picture along the player's stroke.
// Starting hides the whole picture; each stroke step stamps the segment from
// the previous point, showing the picture at full strength under the
// stroke's centre and fading to its rim, and reports whether the centre came
// within a pixel of the trace's edge: a transparent pixel of the picture or
// its border.
class LineBrushEffect
{
public:
    LineBrushEffect();
    ~LineBrushEffect();
    LineBrushEffect(const LineBrushEffect&) = delete;
    LineBrushEffect& operator=(const LineBrushEffect&) = delete;

    // Keeps the picture and makes the drawn copy.
    void set_picture(std::shared_ptr<Vorn::MemoryImage> picture);
    // `size` is the brush's diameter, `strength` its alpha at the centre and
    // `soft_edge` the width of the rim over which it fades. Without a
    // picture nothing starts.
    void start(const math::Point2<float>& point, float size, float strength, float soft_edge);
    // True when the step strayed off the trace; false while not started.
    bool stroke_to(float seconds, const math::Point2<float>& point);
    void stop();
    bool active() const;
    // What is drawn: the picture as far as it has been revealed.
    Vorn::MemoryImage* image() const;
    // Stamps the segment between two pixels; the smallest distance from it
    // of a pixel off the trace among those stamped, +infinity for none.
    float stamp(const math::Point2<int>& a, const math::Point2<int>& b);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::board_recovery
