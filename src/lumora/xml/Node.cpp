/*
 * Finds an attribute with a valueless key, which works because attributes are ordered by name
 * alone.
 */
#include "lumora/xml/Node.h"

namespace vantr::lumora::xml {

const Attribute* Node::find_attribute(const std::string& attribute_name) const
{
    const auto it = attributes.find(Attribute{attribute_name, {}});
    return it == attributes.end() ? nullptr : &*it;
}

} // namespace vantr::lumora::xml
