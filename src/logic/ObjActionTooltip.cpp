/*
 * Reads the tooltip's text path and position; an absent attribute is reported and handled as empty
 * text.
 */
#include "logic/ObjActionTooltip.h"

#include "vantr/MathHelpers.h"

namespace vantr::game::logic {

void ObjActionTooltip::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path)
{
    lang_xml_path = reported_value(xml, path + "/@lang_xml_path");
    position = math::point2i_from_str(reported_value(xml, path + "/@position"));
}

} // namespace vantr::game::logic
