#pragma once

#include <string>

namespace testsupport {

// What became of a child test run under a virtual X display.
struct XvfbChildResult
{
    bool started = false; // the child reached its display: it wrote the marker
    int status = -1;      // the child's exit status
    std::string output;   // what it printed
};

// Runs the test `filter` of this test program under xvfb-run, with the
// environment variable `variable` naming a marker file the child writes once
// its window is made. The child's display libraries keep allocations to the
// end of the process, so it does not look for leaks. Nothing is started, and
// `started` stays false, when Xvfb is not on PATH.
XvfbChildResult run_under_xvfb(const std::string& variable, const std::string& filter);

} // namespace testsupport
