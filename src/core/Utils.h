#pragma once

#include "vantr/Point2.h"

#include <string>

namespace vantr::game::core {

// The part of `path` after its last "\" or "/": the file name with its
// extension; the whole path when it has neither.
std::string path_file_name(const std::string& path);

// A "x;y" value of the common skin as a point. An empty value is logged as
// a soft check naming the path and the attribute, and reads as (0, 0).
math::Point2<int> read_common_skin_vector2i(const std::string& skin_path, const std::string& attr_name);
math::Point2<float> read_common_skin_vector2f(const std::string& skin_path, const std::string& attr_name);

} // namespace vantr::game::core
