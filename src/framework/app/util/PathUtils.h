#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn {

// Paths are narrow windows-1251 text; '\' and '/' both separate, and the last
// separator of a path is the later of the two.

// The text after the last separator; with `withoutExtension`, up to the last
// '.' after that separator.
std::string PathFileName(std::string_view path, bool withoutExtension);
// The text before the last separator, with it when `withSeparator`; "" when
// the path has none.
std::string PathFolder(std::string_view path, bool withSeparator);
// Without one trailing separator.
std::string StripTrailingSlash(std::string_view path);
// With a trailing separator ('\' when `backslash`, else '/') unless it has
// one already; "" stays "".
std::string EnsureTrailingSlash(std::string_view path, bool backslash);

// The process's current folder.
std::string CurrentFolder();
// `relative` seen from the folder `base`: "." and ".." components are
// resolved while the base lasts, a path that starts with a separator starts
// at the base's root, one with a drive ("D:x") stays as it is. The result
// uses '\' when either argument does, else '/'.
std::string ResolvePath(std::string_view relative, std::string_view base);
std::string ResolveFullPath(std::string_view path);

// Creates every folder along the path; failures are ignored.
void CreateFolderTree(std::string_view path);
// Deletes the folder with everything in it, going on past failures; true
// when everything was removed. Symbolic links are removed, never followed.
// A path shorter than two characters deletes nothing.
bool DeleteFolderTree(std::string_view path);
// The last-write time in seconds since 1970-01-01 UTC; 0 when nothing is there.
int64_t FileModifiedTime(std::string_view path);

} // namespace Vorn
