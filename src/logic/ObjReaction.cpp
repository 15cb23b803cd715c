/*
 * Builds one reaction from its event and action elements. The action name selects the class of the
 * data record, and that record then reads its own attributes through the virtual load_xml.
 */
#include "logic/ObjReaction.h"

#include "logic/ObjActionData_CursorType.h"
#include "logic/ObjActionSetState.h"
#include "logic/ObjActionTooltip.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

namespace {

std::shared_ptr<ObjActionData> new_action_data(ObjActionId action)
{
    switch (action) {
    case set_state:
        return std::make_shared<ObjActionSetState>();
    case set_cursor_type:
        return std::make_shared<ObjActionData_CursorType>();
    case tooltip:
        return std::make_shared<ObjActionTooltip>();
    }
    // Reached only by a value outside the enumerators; obj_action_from_str throws for unknown
    // names. A new action needs its own case above, or its attributes would go unread.
    return std::make_shared<ObjActionData>();
}

} // namespace

bool ObjReaction::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path)
{
    const std::string event_key = path + "/event/@type";
    const std::string action_key = path + "/action/@type";
    // Tested before any member is assigned, so a false return leaves the reaction as it was.
    if (!xml.exists(event_key) || !xml.exists(action_key))
        return false;
    event = obj_event_from_str(xml.get(event_key));
    event_data.reset();
    const ObjActionId id = obj_action_from_str(xml.get(action_key));
    action = id;
    std::shared_ptr<ObjActionData> data = new_action_data(id);
    data->load_xml(xml, path + "/action");
    action_data = std::move(data);
    return true;
}

} // namespace vantr::game::logic
