/*
 * Reads the target object's name, which may be left out without a report, and the state index to
 * give it.
 */
#include "logic/ObjActionSetState.h"

#include "lumora/ConfigAttribute.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

void ObjActionSetState::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path)
{
    obj_name = xml.get(path + "/@obj_name");
    const std::string index = reported_value(xml, path + "/@state_index");
    // Empty text bypasses the number conversion and gives 0, not the field's initial -1.
    state_index = index.empty() ? 0 : static_cast<int>(lumora::ConfigAttribute(index));
}

} // namespace vantr::game::logic
