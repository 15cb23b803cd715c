/*
 * Keeps a list of property sets and a count of holders per set for the property window, and relays
 * manager events to it. The constructor takes a snapshot of the registered managers and listens to
 * them, so later sets and holders arrive as events. Removed sets bring no event, so the queries
 * first compare the stored pointers with what the managers hold now. Edits travel the other way,
 * from the window into properties and managers.
 */
#include "lumora/PropertyWndCallback.h"

#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyHolder.h"
#include "vantr/PropertyManager.h"
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/prop_wnd/PropertyWndInterface.h"

#include <algorithm>
#include <set>

namespace vantr::lumora {

namespace {

// Does nothing while no registry is current.
template <class Action>
void for_each_manager(Action action)
{
    if (PropertyManagerRegistry* registry = PropertyManagerRegistry::current())
        for (const auto& [id, manager] : registry->managers())
            action(*manager);
}

} // namespace

PropertyWndCallback::PropertyWndCallback()
{
    for_each_manager([this](properties::PropertyManager& manager) {
        for (const auto& [name, set] : manager.sets())
            m_sets.push_back(set.get());
        // Holders without a set are not counted, so null does not become a key.
        for (properties::PropertyHolder* holder : manager.holders())
            if (holder->set())
                ++m_holder_counts[holder->set()];
        manager.add_listener(this);
    });
}

PropertyWndCallback::~PropertyWndCallback()
{
    for_each_manager([this](properties::PropertyManager& manager) { manager.remove_listener(this); });
}

void PropertyWndCallback::forget_removed_sets()
{
    std::set<properties::Properties*> held;
    for_each_manager([&held](properties::PropertyManager& manager) {
        for (const auto& [name, set] : manager.sets())
            held.insert(set.get());
    });
    // A stored pointer may belong to a destroyed set, so it is only compared by address here and
    // not followed.
    std::erase_if(m_sets, [&held](properties::Properties* set) { return held.count(set) == 0; });
    std::erase_if(m_holder_counts, [&held](const auto& entry) { return held.count(entry.first) == 0; });
}

int PropertyWndCallback::set_count()
{
    forget_removed_sets();
    return static_cast<int>(m_sets.size());
}

properties::Properties* PropertyWndCallback::set_at(int index)
{
    forget_removed_sets();
    if (index < 0 || index >= static_cast<int>(m_sets.size()))
        return nullptr;
    return m_sets[static_cast<std::size_t>(index)];
}

bool PropertyWndCallback::has_holders(properties::Properties* set)
{
    forget_removed_sets();
    return m_holder_counts.count(set) != 0;
}

void PropertyWndCallback::set_property_value(properties::Property* property, const std::string& text)
{
    if (property)
        property->set_value(text);
}

void PropertyWndCallback::remove_set(const std::string& name)
{
    // Stale pointers have to go first, because the next step calls name() on each one left. The
    // list entries are dropped while their sets still exist, and the last call clears the holder
    // counts of the sets that went.
    forget_removed_sets();
    std::erase_if(m_sets, [&name](properties::Properties* set) { return set->name() == name; });
    for_each_manager([&name](properties::PropertyManager& manager) { manager.remove(name); });
    forget_removed_sets();
}

void PropertyWndCallback::save_all()
{
    for_each_manager([](properties::PropertyManager& manager) { manager.save_if_modified(); });
}

void PropertyWndCallback::set_added(properties::Properties* set)
{
    // A set taken over from the other manager is listed already.
    if (std::find(m_sets.begin(), m_sets.end(), set) == m_sets.end())
        m_sets.push_back(set);
    if (m_interface)
        m_interface->set_added(set);
}

void PropertyWndCallback::property_changed(properties::Property* property)
{
    if (m_interface)
        m_interface->property_changed(property);
}

void PropertyWndCallback::holder_added(properties::PropertyHolder* holder)
{
    if (holder->set())
        ++m_holder_counts[holder->set()];
    if (m_interface)
        m_interface->holder_added(holder);
}

void PropertyWndCallback::holder_removed(properties::PropertyHolder* holder)
{
    // With two holders on a set, the first removal leaves 1 and the second erases the entry, so
    // has_holders can test for the key alone. A holder without a set finds no entry.
    const auto count = m_holder_counts.find(holder->set());
    if (count != m_holder_counts.end() && --count->second == 0)
        m_holder_counts.erase(count);
    if (m_interface)
        m_interface->holder_removed(holder);
}

} // namespace vantr::lumora
