#pragma once

#include "logic/ObjActionData.h"
#include "vantr/Point2.h"

#include <string>

namespace vantr::game::logic {

// Shows a tooltip: the text found at a path of the language texts, at a
// position.
struct ObjActionTooltip : ObjActionData
{
    std::string lang_xml_path;
    math::Point2<int> position;

    void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path) override;
};

} // namespace vantr::game::logic
