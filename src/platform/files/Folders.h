#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folders the program works with, as windows-1251 text with '/'
// separators; empty when the system gives no answer. None is created here.

// The running program's full path (from /proc/self/exe).
std::string program_path();
// The path whose folder holds the files kept beside the program (its
// configuration, its log rules, the logs' last resort): program_path(),
// unless set_module_path named another.
std::string module_path();
// Names the module path, for an application run inside a test's process:
// the files it keeps beside the program go to a folder of the test's own.
// Empty: program_path() again.
void set_module_path(const std::string& path);
// The folder of program_path(), without a trailing separator.
std::string program_folder();
// The user's application data: $XDG_DATA_HOME, else ~/.local/share.
std::string app_data_folder();
// The data shared by all users: $XDG_CACHE_HOME, else ~/.cache.
std::string all_users_data_folder();
// $TMPDIR, else /tmp; always with a trailing separator.
std::string temp_folder();

std::string current_folder();
// Changes the current folder (looked up ignoring case).
bool set_current_folder(std::string_view path);

} // namespace platform
