#pragma once

#include "core/LevelActionDescriptor.h"

#include <string>
#include <vector>

namespace vantr::game::core {

// A level of a campaign chapter: the button that opens it on the campaign
// screen and the actions played in turn when it is chosen.
class LevelDescriptor
{
public:
    // Reads the level element under `path`; false when it has no
    // "level_button_id" (the chapter's levels end there), leaving the
    // record as it was. Actions are read up to the first missing number or
    // the first element without a type.
    bool load(const lumora::XmlAttributesReader& map, const std::string& path);

    std::string level_button_id;
    std::vector<LevelActionDescriptor> actions;
};

} // namespace vantr::game::core
