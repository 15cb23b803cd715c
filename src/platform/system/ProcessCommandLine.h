#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The arguments joined into one command line the way the original system
// hands it to a program: separated by one blank, an argument that is empty
// or holds a blank or tab in double quotes. Text is windows-1251.
std::string join_command_line(const std::vector<std::string>& arguments);

// The running process's command line, program name first (from
// /proc/self/cmdline, converted from UTF-8).
std::string process_command_line();

} // namespace platform
