#pragma once

#include <string>

namespace platform {

// The path of the file behind an open descriptor (FileHandle::native()), as
// windows-1251 text; empty when it cannot be had.
std::string open_file_path(int native);
// The same path as the operating system names it (UTF-8).
std::string native_open_file_path(int native);

} // namespace platform
