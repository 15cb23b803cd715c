#include "platform/display/FramePlacement.h"

#include <cstdint>

namespace platform {

namespace {

// The frame's coordinate of the window pixel `at` along one axis: the pixel's
// middle, at + 1/2, carried from the window's span onto the frame's and
// rounded down (also left of the frame, where plain division would round up).
int32_t along(int64_t at, int64_t window_start, int64_t window_size, int64_t frame_start, int64_t frame_size)
{
    if (window_size <= 0 || frame_size <= 0)
        return static_cast<int32_t>(at - window_start + frame_start);
    const int64_t scaled = (2 * (at - window_start) + 1) * frame_size;
    const int64_t whole = 2 * window_size;
    const int64_t quotient = scaled / whole - (scaled % whole < 0 ? 1 : 0);
    return static_cast<int32_t>(frame_start + quotient);
}

} // namespace

FramePlacement FramePlacement::fitted(const SurfaceRect& frame, int width, int height)
{
    const int64_t frame_width = frame.width();
    const int64_t frame_height = frame.height();
    if (frame_width <= 0 || frame_height <= 0 || width <= 0 || height <= 0)
        return FramePlacement(frame, {0, 0, width, height});
    // Whichever side fills the window first sets the scale.
    int64_t shown_width = width;
    int64_t shown_height = height;
    if (frame_width * height > frame_height * width)
        shown_height = frame_height * width / frame_width;
    else
        shown_width = frame_width * height / frame_height;
    const auto left = static_cast<int32_t>((width - shown_width) / 2);
    const auto top = static_cast<int32_t>((height - shown_height) / 2);
    return FramePlacement(frame, {left, top, left + static_cast<int32_t>(shown_width),
                                  top + static_cast<int32_t>(shown_height)});
}

void FramePlacement::to_frame(int& x, int& y) const
{
    x = along(x, m_on_window.left, m_on_window.width(), m_frame.left, m_frame.width());
    y = along(y, m_on_window.top, m_on_window.height(), m_frame.top, m_frame.height());
}

} // namespace platform
