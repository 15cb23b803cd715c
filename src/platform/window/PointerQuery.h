#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace platform {

// Asks where the mouse pointer is on the desktop from a thread other than
// the one that runs the video system, over a connection to the X display of
// its own. Xlib never wakes a thread that waits for an answer on a
// connection another thread found broken, and ends the process from inside
// a connection that breaks as it opens; this connection is no Xlib one, so
// a display that goes leaves its answers empty and nothing else. The video
// system's own connection notices the break and ends the run in order.
// One object serves one thread.
class PointerQuery
{
public:
    // Connects where the video system runs on X.
    PointerQuery();
    ~PointerQuery();
    PointerQuery(const PointerQuery&) = delete;
    PointerQuery& operator=(const PointerQuery&) = delete;

    // The pointer's place; the video system's answer on other video
    // systems, the values left as they are once the display failed.
    void position(int& x, int& y) const;

private:
    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
};

} // namespace platform
