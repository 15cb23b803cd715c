#pragma once

#include <string>
#include <string_view>

namespace Vorn {

// The longest archive key, find pattern and current folder the archive
// works with. A longer path or pattern is not cut to fit (a cut one could
// name another entry): it is not looked up in the archive at all.
constexpr size_t kMaxPakKeyLength = 259;
constexpr size_t kMaxPakPatternLength = 255;
constexpr size_t kMaxCurrentFolderLength = 255;

// A copy with each ASCII letter upper-cased; other bytes stay.
std::string UpperCaseCopy(std::string_view text);

// The archive key of a path: a leading current folder (with its separator)
// removed from an absolute path, runs of '/' and '\' as one '\', each
// "\.." taking back the component before it, ASCII letters upper-cased.
// A current folder longer than kMaxCurrentFolderLength is not removed.
// "data/images//Fox.PNG" gives "DATA\IMAGES\FOX.PNG".
std::string NormalizePakPath(std::string_view path);

} // namespace Vorn
