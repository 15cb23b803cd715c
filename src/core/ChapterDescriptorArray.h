#pragma once

#include "core/ChapterDescriptor.h"
#include "core/LevelDescriptor.h"

#include <vector>

namespace vantr::game::core {

// A chapter of a random-level campaign: a plain list of levels.
class ChapterDescriptorArray : public ChapterDescriptor
{
public:
    bool load(const lumora::XmlAttributesReader& map, const std::string& path) override;
    std::size_t levels_num() const override { return levels.size(); }
    const LevelDescriptor& level(std::size_t index) const override;

    std::vector<LevelDescriptor> levels;
};

} // namespace vantr::game::core
