#pragma once

#include "core/ChapterDescriptor.h"
#include "core/LevelGraphDescriptor.h"

#include <vector>

namespace vantr::game::core {

// A chapter of a graph campaign: levels that may wait for others.
class ChapterGraphDescriptor : public ChapterDescriptor
{
public:
    bool load(const lumora::XmlAttributesReader& map, const std::string& path) override;
    std::size_t levels_num() const override { return levels.size(); }
    const LevelGraphDescriptor& level(std::size_t index) const override;

    std::vector<LevelGraphDescriptor> levels;
};

} // namespace vantr::game::core
