/*
 * Gives the action kinds a shared way to read two attributes that only make sense together.
 */
#include "core/LevelActionData.h"

#include "lumora/XmlAttributesReader.h"

namespace vantr::game::core {

LevelActionData::~LevelActionData() = default;

bool LevelActionData::read_both(const lumora::XmlAttributesReader& map, const std::string& path, const char* key_a,
                                std::string& a, const char* key_b, std::string& b)
{
    // Both are tested before either is assigned, so a failure leaves the outputs unchanged.
    if (!map.exists(path + key_a) || !map.exists(path + key_b))
        return false;
    a = map.get(path + key_a);
    b = map.get(path + key_b);
    return true;
}

} // namespace vantr::game::core
