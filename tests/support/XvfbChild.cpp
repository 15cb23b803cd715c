#include "support/XvfbChild.h"

#include "support/OnPath.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// This test program's own path.
std::string self_path()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

} // namespace

XvfbChildResult run_under_xvfb(const std::string& variable, const std::string& filter)
{
    XvfbChildResult result;
    if (!on_path("Xvfb") || !on_path("xvfb-run"))
        return result;
    TempDir folder;
    const std::string marker = folder.file("reached");
    const std::string command = variable + "='" + marker +
                                "' ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                                self_path() + "' --gtest_filter=" + filter + " > '" + folder.file("output.txt") +
                                "' 2>&1";
    result.status = std::system(command.c_str());
    result.started = std::filesystem::exists(marker);
    result.output = read_file(folder.file("output.txt"));
    return result;
}

} // namespace testsupport
