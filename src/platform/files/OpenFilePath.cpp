/*
 * Reads the link that Linux keeps under /proc/self/fd for an open descriptor, and offers its text
 * as it stands or converted to windows-1251.
 */
#include "platform/files/OpenFilePath.h"

#include "platform/system/CodePage.h"

#include <climits>
#include <string>
#include <unistd.h>

namespace platform {

std::string open_file_path(int native)
{
    return utf8_to_ansi(native_open_file_path(native));
}

std::string native_open_file_path(int native)
{
    if (native < 0)
        return {};
    const std::string link = "/proc/self/fd/" + std::to_string(native);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    // A full buffer may hold a cut path, so it counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target)
        return {};
    return std::string(target, static_cast<size_t>(length));
}

} // namespace platform
