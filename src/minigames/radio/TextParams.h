#pragma once

#include "framework/graphics/Color.h"
#include "vantr/Point2.h"

#include <string>

namespace vantr::radio {

// A label drawn in one skin font and colour at one point.
struct TextParams
{
    std::wstring text;
    math::Point2<int> position;
    std::string font_id;
    Vorn::Color color;
};

} // namespace vantr::radio
