#pragma once

#include "vantr/MathHelpers.h"
#include "vantr/Point3.h"

#include <array>
#include <string_view>

namespace Vorn {
class Color;
}

// Numbers of settings texts separated by ';' ("10;20", "255;128;0"). Each
// number is the leading decimal number of its part (0 when the part starts
// with none); the next number starts after the next ';', and numbers after
// the last ';' are 0.

namespace vantr::math {

Point2<int> point2i_from_str(std::string_view text);
Point2<float> point2f_from_str(std::string_view text);
Point3<float> point3f_from_str(std::string_view text);

} // namespace vantr::math

namespace vantr {

// A colour's red, green and blue.
std::array<int, 3> rgb_from_str(std::string_view text);
// Always opaque: the three-number form has no alpha.
Vorn::Color color_from_rgb(const std::array<int, 3>& rgb);

} // namespace vantr
