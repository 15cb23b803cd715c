#pragma once

#include "vantr/Point2.h"

#include <string>

namespace vantr::game::logic {

// A shadow image of the catalogue, drawn under objects.
struct ShadowData
{
    std::string file_name;
    math::Point2<float> junction_point;
    int num_rows = 1;
};

} // namespace vantr::game::logic
