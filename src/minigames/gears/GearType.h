#pragma once

#include <string>

namespace vantr::gears {

// One kind of gear: the picture it is drawn from and its number of teeth.
struct GearType
{
    std::string image;
    int teeth = 0;
};

} // namespace vantr::gears
