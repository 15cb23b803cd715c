#pragma once

#include "core/LevelDescriptor.h"

#include <cstdint>
#include <vector>

namespace vantr::game::core {

// A level of a graph campaign: it opens once the levels of its own chapter
// listed in `levels_for_activation` are completed.
class LevelGraphDescriptor : public LevelDescriptor
{
public:
    // The level, then its "level_for_activation_" numbers up to the first
    // missing one.
    bool load(const lumora::XmlAttributesReader& map, const std::string& path);

    // The level named by an id that names none: no button, no actions, no
    // activation levels.
    static const LevelGraphDescriptor& none();

    std::vector<std::int32_t> levels_for_activation;
};

} // namespace vantr::game::core
