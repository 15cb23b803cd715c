/*
 * Ties a property holder to the overlay's visual holders manager and gives derived classes one way
 * to write property text. Construction adds the holder to the manager published at that moment,
 * and the destructor takes it out again if that manager is still the published one.
 */
#include "lumora/RectanglePropertyHolderBase.h"

#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "lumora/gui/LumoraVisualHoldersManager.h"

namespace vantr::lumora {

RectanglePropertyHolderBase::RectanglePropertyHolderBase(const std::string& set_name)
    : RectanglePropertyHolderBase(set_name, false)
{
}

RectanglePropertyHolderBase::RectanglePropertyHolderBase(const std::string& set_name, bool common)
    : LumoraPropertyHolder(set_name, common)
{
    register_visually();
}

RectanglePropertyHolderBase::RectanglePropertyHolderBase(const std::string& set_name, const std::string& manager_id)
    : LumoraPropertyHolder(manager_id, set_name)
{
    register_visually();
}

RectanglePropertyHolderBase::~RectanglePropertyHolderBase()
{
    // A manager that is no longer published may be gone, so its pointer is compared but not
    // followed.
    if (m_visual_holders && m_visual_holders == LumoraVisualHoldersManager::published())
        m_visual_holders->remove_holder(this);
}

void RectanglePropertyHolderBase::register_visually()
{
    m_visual_holders = LumoraVisualHoldersManager::published();
    if (m_visual_holders)
        m_visual_holders->add_holder(this);
}

void RectanglePropertyHolderBase::set_property(const std::string& name, const std::string& text)
{
    if (!set())
        return;
    // This creates a missing property with the text; one that exists keeps its old value, hence
    // the set_value below.
    value(name, text);
    if (properties::Property* property = set()->find(name))
        property->set_value(text);
}

} // namespace vantr::lumora
