#pragma once

#include "logic/CursorType.h"
#include "logic/ObjActionData.h"

namespace vantr::game::logic {

// Asks for a cursor for this frame.
struct ObjActionData_CursorType : ObjActionData
{
    CursorType cursor_type = usual;

    void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path) override;
};

} // namespace vantr::game::logic
