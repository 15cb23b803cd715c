/*
 * Converts the action's cursor_type attribute to a cursor value; an absent attribute reaches the
 * conversion as empty text.
 */
#include "logic/ObjActionData_CursorType.h"

namespace vantr::game::logic {

void ObjActionData_CursorType::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path)
{
    cursor_type = cursor_type_from_str(reported_value(xml, path + "/@cursor_type"));
}

} // namespace vantr::game::logic
