#pragma once

#include "vantr/PathBuffer.h"
#include "vantr/StrRange.h"

#include <cstddef>
#include <string_view>

namespace vantr {

// Separators are '\' and '/'; both are accepted wherever a path is cut, and
// paths built here join with '/'.
inline constexpr const char* kSeparators = "\\/";

// Ids of the shell folders get_special_folder knows.
namespace special_folder {
constexpr int kAppData = 0x1A;        // the user's application data
constexpr int kCommonAppData = 0x23;  // the data shared by all users
} // namespace special_folder

// Cuts `path` at its last separator into folder (without the separator) and
// name, then the name at its last point into name and extension (the point
// included): data/levels/level1.xml gives data/levels, level1 and .xml.
// The results are ranges into `path`.
void split_path(StrRange path, StrRange& folder, StrRange& name, StrRange& extension);

// folder, then "/" unless the folder is empty or ends in a separator, then
// name and extension. False (out unchanged) when the result does not fit.
bool join_path(StrRange folder, StrRange name, StrRange extension, PathBuffer& out);

// The full path of the running program, as the files kept beside it see it
// (platform::module_path); its length, 0 with an empty buffer when it is not
// known.
std::size_t get_module_path(PathBuffer& out);
// The path in the system's short form, as narrow text; this system's paths
// have no separate short form, so it is the path itself. Its length.
std::size_t to_short_path(std::wstring_view path, PathBuffer& out);
// The shell folder with `folder_id` (not created); empty when unknown.
std::size_t get_special_folder(PathBuffer& out, int folder_id);
std::size_t get_app_data_folder(PathBuffer& out);
std::size_t get_current_folder(PathBuffer& out);
// The temporary folder, ending with a separator.
std::size_t get_temp_folder(PathBuffer& out);

} // namespace vantr
