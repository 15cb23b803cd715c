/*
 * Supplies the base record's empty attribute reading and a lookup for derived records, which
 * reports an absent attribute and lets loading go on with empty text.
 */
#include "logic/ObjActionData.h"

#include "vantr/Expect.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

void ObjActionData::load_xml(const lumora::XmlAttributesReader&, const std::string&) {}

std::string ObjActionData::reported_value(const lumora::XmlAttributesReader& xml, const std::string& key)
{
    if (!xml.exists(key)) {
        expect_failed(("Not exists value for: " + key).c_str());
        return {};
    }
    return xml.get(key);
}

} // namespace vantr::game::logic
