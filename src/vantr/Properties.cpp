/*
 * Keeps sets of properties joined in a graph and carries lookups down and changes up through it.
 * find searches a set and then its children, while a change runs updaters, refreshes links, climbs
 * to the parents and ends at the manager. attach and detach write both ends of a connection, so
 * that m_children of one set and m_parents of the other agree. Since sets hold each other by bare
 * pointer, a set cuts its connections before it goes.
 */
#include "vantr/Properties.h"

#include "vantr/Property.h"
#include "vantr/PropertyManager.h"
#include "vantr/PropertyValueUpdaterBase.h"

#include <algorithm>
#include <utility>

namespace vantr::properties {

namespace {

bool contains(const std::vector<const Properties*>& sets, const Properties* set)
{
    return std::find(sets.begin(), sets.end(), set) != sets.end();
}

// Keeps `set` on `stack` for the lifetime of the guard.
class StackEntry
{
public:
    StackEntry(std::vector<const Properties*>& stack, const Properties* set) : m_stack(stack)
    {
        m_stack.push_back(set);
    }
    ~StackEntry() { m_stack.pop_back(); }
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;

private:
    std::vector<const Properties*>& m_stack;
};

} // namespace

Properties::Properties(std::string name) : m_name(std::move(name))
{
}

Properties::~Properties()
{
    // Nothing may keep a pointer to a set that is gone.
    while (!m_parents.empty())
        (*m_parents.begin())->detach(this);
    // detach erases the entry just read, so the loop takes the first one anew each time instead of
    // stepping an iterator.
    while (!m_children.empty())
        detach(m_children.begin()->second);
    // Properties are shared and may outlive the set; with no owner, a later set_value stays
    // silent.
    for (Property* property : m_order)
        property->m_owner = nullptr;
}

Property* Properties::find(const std::string& name) const
{
    std::vector<const Properties*> searched;
    return find_in(name, searched);
}

Property* Properties::find_own(const std::string& name) const
{
    const auto it = m_by_name.find(name);
    return it == m_by_name.end() ? nullptr : it->second.get();
}

Property* Properties::find_in(const std::string& name, std::vector<const Properties*>& searched) const
{
    searched.push_back(this);
    if (Property* own = find_own(name))
        return own;
    for (const auto& [child_name, child] : m_children)
    {
        // searched keeps the visited sets for the whole lookup, so a set reachable by two routes
        // is examined once.
        if (contains(searched, child))
            continue;
        if (Property* found = child->find_in(name, searched))
            return found;
    }
    return nullptr;
}

void Properties::add(std::shared_ptr<Property> property)
{
    if (!property)
        return;
    auto& slot = m_by_name[property->name()];
    if (slot)
    {
        // The order list must not keep the pointer of a replaced property.
        m_order.remove(slot.get());
        if (slot != property)
            slot->m_owner = nullptr;
    }
    // Adding the same property again keeps it but moves it to the end of the order. Updaters
    // registered under the name stay, yet add does not call them.
    property->m_owner = this;
    m_order.push_back(property.get());
    slot = std::move(property);
    mark_modified();
}

void Properties::remove(const std::string& name)
{
    const auto it = m_by_name.find(name);
    if (it == m_by_name.end())
        return;
    it->second->m_owner = nullptr;
    m_order.remove(it->second.get());
    m_updaters.erase(name);
    // Erased last, since this may destroy the property whose pointer the order list is searched
    // for.
    m_by_name.erase(it);
    mark_modified();
}

Properties* Properties::child(const std::string& set_name)
{
    if (const auto it = m_children.find(set_name); it != m_children.end())
        return it->second;
    Properties* found = m_manager ? m_manager->find(set_name) : nullptr;
    if (found)
        attach(found);
    return found;
}

Properties* Properties::detach_child(const std::string& set_name)
{
    const auto it = m_children.find(set_name);
    if (it == m_children.end())
        return nullptr;
    Properties* detached = it->second;
    detach(detached);
    return detached;
}

void Properties::attach(Properties* child)
{
    m_children[child->name()] = child;
    child->m_parents.insert(this);
}

void Properties::detach(Properties* child)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const auto& entry) { return entry.second == child; });
    if (it != m_children.end())
        m_children.erase(it);
    child->m_parents.erase(this);
}

void Properties::changed(Property& property, const std::string& old_value)
{
    std::vector<const Properties*> path;
    notify(property, old_value, path);
}

void Properties::notify(Property& property, const std::string& old_value, std::vector<const Properties*>& path)
{
    // The path holds just the sets now being notified, and each leaves it on return. If a set has
    // parents B and C that share a parent D, D hears the change twice; a cycle still stops.
    const StackEntry on_path(path, this);

    if (const auto it = m_updaters.find(property.name()); it != m_updaters.end())
    {
        // Updaters may register or drop updaters while they run.
        std::vector<std::shared_ptr<PropertyValueUpdaterBase>> updaters;
        for (const auto& [holder, list] : it->second)
            updaters.insert(updaters.end(), list.begin(), list.end());
        for (const auto& updater : updaters)
            updater->update(property.value());
    }

    // Only a set's own link decides what that set inherits.
    if (property.is_link() && property.owner() == this)
    {
        // When a link goes from "red" to "blue", "red" is detached and "blue" is attached before
        // it announces its properties, so that they reach this set as one of its parents.
        detach_child(old_value);
        if (Properties* inherited = child(property.value()))
            inherited->announce_all();
    }

    const std::vector<Properties*> parents(m_parents.begin(), m_parents.end());
    for (Properties* parent : parents)
    {
        // A parent detached meanwhile is skipped; one already on the path
        // would only bring the change round again.
        if (m_parents.count(parent) != 0 && !contains(path, parent))
            parent->notify(property, old_value, path);
    }

    // Runs in each set the change passes through, so the manager may hear of one change several
    // times.
    if (m_manager)
        m_manager->property_changed(property);
}

// Announces every own property as changed, so that sets which inherit it
// anew hear of all of them.
void Properties::announce_all()
{
    // Shared by all calls on the thread, as each call of changed below starts a fresh path and
    // could not see that this set is already announcing its properties.
    static thread_local std::vector<const Properties*> announcing;
    if (contains(announcing, this))
        return;
    const StackEntry guard(announcing, this);

    std::vector<std::shared_ptr<Property>> properties;
    for (Property* property : m_order)
        properties.push_back(m_by_name.at(property->name()));
    for (const auto& property : properties)
    {
        // An earlier announcement may have removed or replaced this property; remove and add clear
        // the owner then.
        if (property->owner() == this)
            changed(*property, property->value());
    }
}

void Properties::add_updater(const std::string& name, const PropertyHolder* key,
                             std::shared_ptr<PropertyValueUpdaterBase> updater)
{
    if (updater)
        m_updaters[name][key].push_back(std::move(updater));
}

void Properties::remove_updaters(const PropertyHolder* key)
{
    for (auto it = m_updaters.begin(); it != m_updaters.end();)
    {
        it->second.erase(key);
        it = it->second.empty() ? m_updaters.erase(it) : std::next(it);
    }
}

void Properties::remove_updater(const std::string& name, const PropertyHolder* key,
                                const PropertyValueUpdaterBase* updater)
{
    const auto entry = m_updaters.find(name);
    if (entry == m_updaters.end())
        return;
    const auto holder = entry->second.find(key);
    if (holder == entry->second.end())
        return;
    holder->second.remove_if([updater](const auto& u) { return u.get() == updater; });
    if (holder->second.empty())
        entry->second.erase(holder);
    if (entry->second.empty())
        m_updaters.erase(entry);
}

void Properties::mark_modified()
{
    // Without a manager nothing is marked, which lets PropertyManager::read_sets fill new sets
    // without counting as a change.
    if (m_manager)
        m_manager->m_modified = true;
}

} // namespace vantr::properties
