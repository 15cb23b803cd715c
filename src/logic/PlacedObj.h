#pragma once

#include "logic/ObjData.h"
#include "logic/Place.h"

#include <memory>

namespace vantr::game::logic {

// A catalogue record put on a place: the record, and a copy of the place
// whose creation record names it. Both empty when nothing was placed.
struct PlacedObj
{
    std::shared_ptr<ObjData> obj_data;
    Place place;
};

} // namespace vantr::game::logic
