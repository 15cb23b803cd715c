#pragma once

namespace platform {

// The system pointer's display counter: each show raises it, each hide
// lowers it, and the pointer is seen while it is 0 or more, so hides and
// shows from different owners balance instead of overriding each other.
class CursorDisplay
{
public:
    // Raises (true) or lowers (false) the counter; answers the new value.
    static int show(bool show);
    static int count();
    static bool visible() { return count() >= 0; }
    // Back to 0 (a new run in the same process).
    static void reset();
};

} // namespace platform
