#pragma once

#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::logic {

// The base of the data records of catalogue reactions.
struct ObjActionData
{
    virtual ~ObjActionData() = default;
    // Reads the action's attributes below the element `path`; the base has none.
    virtual void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path);

protected:
    // The text of `key`; an absent key is logged as a soft check and gives
    // an empty text, since the data author left out a value the action needs.
    static std::string reported_value(const lumora::XmlAttributesReader& xml, const std::string& key);
};

} // namespace vantr::game::logic
