/*
 * Reads settings out of a property set and fills in what is missing. Reading a value looks it up
 * through inheritance, adds the default when nothing is found, registers the updater and calls it
 * once; numbers and links are built on that text lookup. Each holder signs on with the manager,
 * which clears m_set when the set is removed, so methods check it before use.
 */
#include "vantr/PropertyHolder.h"

#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyManager.h"
#include "vantr/PropertyValueUpdaterBase.h"

#include <locale>
#include <sstream>

namespace vantr::properties {

PropertyHolder::PropertyHolder(PropertyManager& manager, const std::string& set_name)
    : m_manager(&manager), m_set(manager.find(set_name)), m_base(nullptr)
{
    if (!m_set)
        m_set = manager.create(set_name);
    manager.add_holder(this);
}

PropertyHolder::PropertyHolder(PropertyManager& manager, PropertyHolder* base_holder, Properties* set)
    : m_manager(&manager), m_set(set), m_base(base_holder)
{
    manager.add_holder(this);
}

PropertyHolder::~PropertyHolder()
{
    if (m_set && !m_base)
        m_set->remove_updaters(this);
    // Updaters kept under the base holder's key may call into this object:
    // they go with it, unless the base holder's set is no longer the one
    // they were registered in.
    for (const auto& registered : m_base_updaters)
    {
        if (m_base && m_base->m_set == registered.set)
            registered.set->remove_updater(registered.name, m_base, registered.updater.get());
    }
    if (m_manager)
        m_manager->remove_holder(this);
}

std::string PropertyHolder::value(const std::string& name, const std::string& default_value,
                                  std::shared_ptr<PropertyValueUpdaterBase> updater)
{
    if (!m_set)
        return default_value;

    Property* property = m_set->find(name);
    if (!property)
    {
        auto added = std::make_shared<Property>(name, default_value);
        property = added.get();
        m_set->add(std::move(added));
    }

    if (m_base)
    {
        Properties* base_set = m_base->m_set;
        // The base set gets the default even when the property was found in this holder's own set,
        // provided its own lookup finds none.
        if (base_set && !base_set->find(name))
            base_set->add(std::make_shared<Property>(name, default_value));
        if (base_set && updater)
        {
            base_set->add_updater(name, m_base, updater);
            // Remembered because the base's key is shared: the destructor must drop this holder's
            // updaters and leave the others under that key.
            m_base_updaters.push_back({base_set, name, updater});
        }
    }
    else if (updater)
    {
        m_set->add_updater(name, this, updater);
    }

    // Copied first: an updater may change the property.
    std::string text = property->value();
    if (updater)
        updater->update(text);
    return text;
}

float PropertyHolder::value(const std::string& name, float default_value)
{
    if (!m_set)
        return default_value;
    // The default goes through the text version, so it is stored like any other; the classic
    // locale keeps 0.5 written and read with a point. If the stored text is "abc", the read fails
    // and the default is returned.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << default_value;
    std::istringstream in(value(name, out.str()));
    in.imbue(std::locale::classic());
    float number = 0.0f;
    return in >> number ? number : default_value;
}

Properties* PropertyHolder::link_set(const std::string& name, const std::string& default_value)
{
    const std::string text = value(name, default_value);
    if (!m_set)
        return nullptr;
    // value has already added a missing property, so it is found here; one that was inherited is
    // not this set's own and stays unmarked.
    if (Property* own = m_set->find_own(name))
        own->set_link(true);
    return m_set->child(text);
}

Properties* PropertyHolder::link_set_or_create(const std::string& name, const std::string& default_value)
{
    if (Properties* linked = link_set(name, default_value))
        return linked;
    if (!m_set || !m_manager)
        return nullptr;
    // create only adds the set to the manager; the second link_set attaches it as a child.
    m_manager->create(value(name, default_value));
    return link_set(name, default_value);
}

std::string PropertyHolder::set_name() const
{
    return m_set ? m_set->name() : std::string();
}

} // namespace vantr::properties
