#pragma once

#include <string>

namespace testsupport {

// What became of a child test run under a virtual X display.
struct XvfbChildResult
{
    bool xvfb_found = false; // Xvfb, and the window manager asked for, are on PATH
    bool started = false;    // the child reached its display: it wrote the marker
    int status = -1;         // the child's exit status
    std::string output;      // what the child and the server printed
};

// The virtual display a child runs on: its screen's size, and whether a
// window manager (openbox) places, frames and sizes the windows, as on a
// player's desktop, or nothing does.
struct XvfbScreen
{
    int width = 1280;
    int height = 1024;
    bool window_manager = false;
};

// Runs the test `filter` of this test program on a virtual X display of its
// own, with the environment variable `variable` naming a marker file the
// child writes once its window is made. The server picks a free display
// number itself, so that runs side by side never meet; it ends with the
// child, and so does its window manager, which is running before the child
// starts. The child keeps its user files (data, settings, caches) in folders
// of its own. The child's display libraries keep allocations to the end of the
// process, so it does not look for leaks. Nothing is started when Xvfb (or
// the window manager asked for) is not on PATH.
XvfbChildResult run_under_xvfb(const std::string& variable, const std::string& filter,
                               const XvfbScreen& screen = {});

} // namespace testsupport
