/*
 * Loads a chapter as a flat list of levels, after the base has found its background.
 */
#include "core/ChapterDescriptorArray.h"

namespace vantr::game::core {

bool ChapterDescriptorArray::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    if (!ChapterDescriptor::load(map, path))
        return false;
    // A chapter in which no level loads still counts as loaded.
    load_levels(map, path, levels);
    return true;
}

const LevelDescriptor& ChapterDescriptorArray::level(std::size_t index) const
{
    return level_in(levels, index);
}

} // namespace vantr::game::core
