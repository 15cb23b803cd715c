#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// The connection to the X display, watched. Left alone, Xlib ends the
// process from inside whatever call notices a broken connection or a failed
// request (a window destroyed from outside), and the process's static
// objects then call into the dead connection while they go. Instead the
// fault is written to the console, the application is asked to close as
// when its session ends, and the run ends in order with its settings kept.
class DisplayConnection
{
public:
    // Watches the connection `window` was opened on; nothing on other
    // video systems. Called for every window, as the video system may have
    // opened a new connection since the last one.
    static void watch(SDL_Window* window);

    // True once the display failed; nothing more is shown on it.
    static bool lost();
    // What failed; empty while nothing did.
    static std::string fault();

    // What the watch's handlers do when the display fails: note the fault
    // (only the first counts), write it to the console and ask the
    // application to close.
    static void fail(const std::string& fault);
};

} // namespace platform
