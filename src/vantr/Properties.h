#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantr::properties {

class Property;
class PropertyHolder;
class PropertyManager;
class PropertyValueUpdaterBase;

// A named set of properties. A set inherits the properties of its children
// (the sets its link properties name) and passes its changes on to its
// parents (the sets that inherit from it). Links may form cycles; lookups
// and notifications stop where they would come round again.
class Properties
{
public:
    explicit Properties(std::string name);
    ~Properties();
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    const std::string& name() const noexcept { return m_name; }
    // The manager that holds the set; null while none does.
    PropertyManager* manager() const noexcept { return m_manager; }

    // The set's own property of that name, else the first found in its
    // children, depth first.
    Property* find(const std::string& name) const;
    // Only the set's own property of that name.
    Property* find_own(const std::string& name) const;

    // The set takes the property; it is saved after those added before it.
    // A property of the same name is replaced.
    void add(std::shared_ptr<Property> property);
    void remove(const std::string& name);

    // The child of that name, attached from the manager's sets when it is
    // not attached yet; null when the manager has no such set.
    Properties* child(const std::string& set_name);
    // The detached child, or null when there was none of that name.
    Properties* detach_child(const std::string& set_name);

    // Announces a new value of `property` (one of this set's own or an
    // inherited one): updaters, then links, then parents, then the manager.
    void changed(Property& property, const std::string& old_value);

    // Registers `updater` for changes of the property `name`, under the key
    // of the holder that asked.
    void add_updater(const std::string& name, const PropertyHolder* key,
                     std::shared_ptr<PropertyValueUpdaterBase> updater);
    // Drops every updater registered under the key.
    void remove_updaters(const PropertyHolder* key);
    // Drops one updater registered under the key.
    void remove_updater(const std::string& name, const PropertyHolder* key,
                        const PropertyValueUpdaterBase* updater);

    // The own properties in the order they were added.
    const std::list<Property*>& properties() const noexcept { return m_order; }
    const std::map<std::string, Properties*>& children() const noexcept { return m_children; }
    const std::set<Properties*>& parents() const noexcept { return m_parents; }

private:
    friend class PropertyManager;

    using UpdaterList = std::list<std::shared_ptr<PropertyValueUpdaterBase>>;

    Property* find_in(const std::string& name, std::vector<const Properties*>& path) const;
    void attach(Properties* child);
    void detach(Properties* child);
    void notify(Property& property, const std::string& old_value, std::vector<const Properties*>& path);
    void announce_all();
    void mark_modified();

    PropertyManager* m_manager = nullptr;
    std::string m_name;
    std::map<std::string, std::shared_ptr<Property>> m_by_name;
    std::list<Property*> m_order;
    // Children by name: the order in which they are searched.
    std::map<std::string, Properties*> m_children;
    std::set<Properties*> m_parents;
    std::map<std::string, std::map<const PropertyHolder*, UpdaterList>> m_updaters;
};

} // namespace vantr::properties
