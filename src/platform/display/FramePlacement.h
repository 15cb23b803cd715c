#pragma once

#include "platform/display/SurfaceRect.h"

namespace platform {

// Where a frame lands in its window: the frame's rectangle, in the frame's
// own pixels, shown over a rectangle of window pixels (stretched, scaled
// with borders or pixel for pixel). The presenter copies each frame there,
// and a pointer read in window pixels goes back through the same placement
// to the frame's pixel under it: the pixel the program drew at that spot.
class FramePlacement
{
public:
    // Pixel for pixel: the frame's rectangle is where it lands. A window
    // that has shown nothing yet has its frame so.
    FramePlacement() = default;
    explicit FramePlacement(const SurfaceRect& on_window) : m_frame(on_window), m_on_window(on_window) {}
    FramePlacement(const SurfaceRect& frame, const SurfaceRect& on_window) : m_frame(frame), m_on_window(on_window) {}
    // The frame as large as a window of `width` x `height` holds it with its
    // shape kept, centred (bars beside or above and below it).
    static FramePlacement fitted(const SurfaceRect& frame, int width, int height);

    const SurfaceRect& on_window() const { return m_on_window; }

    // The frame's pixel whose area holds the middle of the window pixel
    // (x, y); outside the frame the scale goes on, so that a pointer beside
    // it (on a border, or captured outside the window) lies beside it too.
    void to_frame(int& x, int& y) const;

    friend bool operator==(const FramePlacement&, const FramePlacement&) = default;

private:
    SurfaceRect m_frame;
    SurfaceRect m_on_window;
};

} // namespace platform
