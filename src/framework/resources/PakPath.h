#pragma once

#include <string>
#include <string_view>

namespace Vorn {

// A copy with each ASCII letter upper-cased; other bytes stay.
std::string UpperCaseCopy(std::string_view text);

// The archive key of a path: a leading current folder (with its separator)
// removed from an absolute path, runs of '/' and '\' as one '\', each
// "\.." taking back the component before it, ASCII letters upper-cased.
// "data/images//Fox.PNG" gives "DATA\IMAGES\FOX.PNG".
std::string NormalizePakPath(std::string_view path);

} // namespace Vorn
