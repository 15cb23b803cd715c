#pragma once

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include "framework/graphics/Color.h"

#include <cstddef>
#include <memory>
#include <string>

namespace vantr::properties {
class PropertyHolder;
class PropertyValueUpdaterBase;
}

namespace vantr::lumora {

// The text forms in which points, sizes and colours are kept as property
// values: the numbers joined by "; ". Reading takes integers each followed
// by one non-blank separator ("10; 20", "10,20"); a point or size needs two
// numbers, a colour three (alpha 255 without a fourth).
std::string point_text(const math::Point2<int>& point);
std::string dimensions_text(const math::Dimensions2<int>& size);
std::string color_text(const Vorn::Color& color);

// (0, 0) when the text holds fewer than two numbers; sizes read the same.
math::Point2<int> point_from_text(const std::string& text);
// Black (alpha 255) when the text holds fewer than three numbers.
Vorn::Color color_from_text(const std::string& text);

// At most `capacity` integers, or floats, read the same way into `out`;
// how many were read.
std::size_t read_ints(const std::string& text, int* out, std::size_t capacity);
std::size_t read_floats(const std::string& text, float* out, std::size_t capacity);

// Typed reads through a holder: the default, in its text form, is what a
// missing property is created with; the property's text wins. A holder
// without a set answers the default.
math::Point2<int> read_point_property(properties::PropertyHolder& holder, const std::string& name,
                                      const math::Point2<int>& default_value,
                                      std::shared_ptr<properties::PropertyValueUpdaterBase> updater = nullptr);
math::Dimensions2<int> read_dimensions_property(
    properties::PropertyHolder& holder, const std::string& name, const math::Dimensions2<int>& default_value,
    std::shared_ptr<properties::PropertyValueUpdaterBase> updater = nullptr);
Vorn::Color read_color_property(properties::PropertyHolder& holder, const std::string& name,
                                const Vorn::Color& default_value,
                                std::shared_ptr<properties::PropertyValueUpdaterBase> updater = nullptr);

} // namespace vantr::lumora
