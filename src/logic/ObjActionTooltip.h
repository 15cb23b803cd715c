#pragma once

#include "logic/ObjActionData.h"
#include "vantr/Point2.h"

#include <string>

namespace vantr::game::logic {

// Shows a tooltip: the text reference is a language file path.
struct ObjActionTooltip : ObjActionData
{
    std::string text;
    math::Point2<int> position;
};

} // namespace vantr::game::logic
