#pragma once

#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::core {

// The record of one kind of level action, filled from the attributes of
// its action element in the campaign file.
struct LevelActionData
{
    virtual ~LevelActionData();
    // Reads the record from the attributes under `path`; true when every
    // attribute the kind needs was there.
    virtual bool load(const lumora::XmlAttributesReader& map, const std::string& path) = 0;

protected:
    // Sets `a` and `b` from path + `key_a` and path + `key_b` when both
    // exist; otherwise sets neither and answers false.
    static bool read_both(const lumora::XmlAttributesReader& map, const std::string& path, const char* key_a,
                          std::string& a, const char* key_b, std::string& b);
};

} // namespace vantr::game::core
