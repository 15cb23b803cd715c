/*
 * Asks the system and the environment for the program's path and its data, temporary and current
 * folders, and converts the answers to windows-1251. The only shared state is the module path
 * override, kept under g_module_lock; while it is empty, module_path falls back on program_path.
 */
#include "platform/files/Folders.h"

#include "platform/system/CodePage.h"
#include "platform/files/PathLookup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

// An environment variable holding an absolute path, as the base-directory
// convention asks; a relative or empty value counts as unset.
std::string absolute_env(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

// `variable`, else $HOME + `fallback`; windows-1251, no trailing separator.
std::string base_folder(const char* variable, const char* fallback)
{
    std::string native = absolute_env(variable);
    if (native.empty()) {
        std::string home = absolute_env("HOME");
        if (home.empty())
            return {};
        native = home + fallback;
    }
    // Normalising removes a trailing separator that the variable may carry.
    return normalise_path(utf8_to_ansi(native));
}

} // namespace

std::string program_path()
{
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path without an error and adds no terminator, so a completely filled
    // buffer counts as no answer.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return {};
    return utf8_to_ansi(std::string_view(buffer, static_cast<size_t>(length)));
}

namespace {

std::mutex g_module_lock;
std::string g_module_path;

} // namespace

std::string module_path()
{
    {
        // The inner block frees the lock before program_path runs, which needs no shared state.
        const std::lock_guard guard(g_module_lock);
        if (!g_module_path.empty())
            return g_module_path;
    }
    return program_path();
}

void set_module_path(const std::string& path)
{
    const std::lock_guard guard(g_module_lock);
    g_module_path = path;
}

std::string program_folder()
{
    std::string path = program_path();
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    // "/opt/prog" gives "/opt", and "/prog" gives "/" rather than an empty name.
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string app_data_folder()
{
    return base_folder("XDG_DATA_HOME", "/.local/share");
}

std::string all_users_data_folder()
{
    return base_folder("XDG_CACHE_HOME", "/.cache");
}

std::string temp_folder()
{
    std::string folder = absolute_env("TMPDIR");
    if (folder.empty())
        folder = "/tmp";
    folder = normalise_path(utf8_to_ansi(folder));
    // normalise_path strips the final separator except from the root, so "/tmp" gains one here
    // while "/" stays as it is.
    if (folder.back() != '/')
        folder.push_back('/');
    return folder;
}

std::string current_folder()
{
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer))
        return {};
    return utf8_to_ansi(buffer);
}

bool set_current_folder(std::string_view path)
{
    std::string native = native_path(path);
    if (native.empty()) {
        errno = ENOENT;
        return false;
    }
    return ::chdir(native.c_str()) == 0;
}

} // namespace platform
