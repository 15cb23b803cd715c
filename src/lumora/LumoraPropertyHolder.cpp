/*
 * Connects property holders to managers looked up by id, and keeps them usable when no manager is
 * registered. Construction resolves the manager and the named set, creating the set if it is
 * lacking. Reading a value may first move the property, depending on the manager's id, and then
 * goes to the base class. Linked holders are built on a set reached from this one and keep its id.
 */
#include "lumora/LumoraPropertyHolder.h"

#include "lumora/PropertyManagerRegistry.h"

#include "vantr/PropertyManager.h"

namespace vantr::lumora {

namespace {

// Holders of an unregistered manager stand on this empty one, without a set.
properties::PropertyManager& no_manager()
{
    static properties::PropertyManager manager;
    return manager;
}

// The base class takes a reference, so an unknown id needs a real manager to stand in.
properties::PropertyManager& manager_or_none(const std::string& id)
{
    properties::PropertyManager* manager = property_manager(id);
    return manager ? *manager : no_manager();
}

properties::Properties* set_or_none(const std::string& id, const std::string& set_name)
{
    properties::PropertyManager* manager = property_manager(id);
    if (!manager)
        return nullptr;
    properties::Properties* set = manager->find(set_name);
    // Constructing a holder can therefore add a set to a registered manager.
    return set ? set : manager->create(set_name);
}

} // namespace

LumoraPropertyHolder::LumoraPropertyHolder(const std::string& set_name, bool common)
    : LumoraPropertyHolder(common ? kCommonPropertyManagerId : kLangPropertyManagerId, set_name)
{
}

LumoraPropertyHolder::LumoraPropertyHolder(const std::string& manager_id, const std::string& set_name)
    : properties::PropertyHolder(manager_or_none(manager_id), nullptr, set_or_none(manager_id, set_name)),
      m_id(manager_id)
{
}

LumoraPropertyHolder::LumoraPropertyHolder(LumoraPropertyHolder& parent, properties::Properties* set,
                                           const std::string& manager_id)
    : properties::PropertyHolder(manager_or_none(manager_id), &parent, set), m_id(manager_id)
{
}

std::string LumoraPropertyHolder::value(const std::string& name, const std::string& default_value,
                                        std::shared_ptr<properties::PropertyValueUpdaterBase> updater)
{
    // Without a set there is nothing to move. The move precedes the base lookup, so that the
    // lookup comes after any change it makes; under other ids no move is tried.
    if (set())
    {
        if (m_id == kCommonPropertyManagerId)
            move_property(set_name(), name, true);
        else if (m_id == kLangPropertyManagerId)
            move_property(set_name(), name, false);
    }
    return properties::PropertyHolder::value(name, default_value, std::move(updater));
}

std::shared_ptr<LumoraPropertyHolder> LumoraPropertyHolder::linked_holder(const std::string& name,
                                                                          const std::string& default_set_name)
{
    // Callers get a null pointer from a holder without a set and must check for it.
    if (!set())
        return {};
    properties::Properties* linked = link_set_or_create(name, default_set_name);
    return std::make_shared<LumoraPropertyHolder>(*this, linked, m_id);
}

} // namespace vantr::lumora
