#pragma once

#include "core/LevelActionData.h"

#include <memory>
#include <string>

namespace vantr::game::core {

// One step of a campaign level: its kind and the record of that kind.
// Copies share the record.
class LevelActionDescriptor
{
public:
    // The kinds, in the order of their "type" names.
    enum Type
    {
        dialog = 0,
        scenario_action = 1,
        mini_game = 2,
        game = 3,
        comics = 4,
    };

    // Reads the action element under `path`; false only when it has no
    // "type". A type outside the five names is a hard failure.
    bool load(const lumora::XmlAttributesReader& map, const std::string& path);

    int type = dialog;
    std::shared_ptr<LevelActionData> data;
};

} // namespace vantr::game::core
