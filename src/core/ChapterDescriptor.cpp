/*
 * Reads the background that both chapter kinds share; only the attribute's existence is tested, so
 * its value does not decide success.
 */
#include "core/ChapterDescriptor.h"

#include "lumora/XmlAttributesReader.h"

namespace vantr::game::core {

ChapterDescriptor::~ChapterDescriptor() = default;

bool ChapterDescriptor::load(const lumora::XmlAttributesReader& map, const std::string& path)
{
    if (!map.exists(path + "/@background"))
        return false;
    background = map.get(path + "/@background");
    return true;
}

} // namespace vantr::game::core
