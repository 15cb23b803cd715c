#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace vantr::properties {

class Properties;
class Property;
class PropertyHolder;
class PropertyManagerEvents;

// Owns the property sets by name and keeps them in a file. This base keeps
// them in an object stream; a derived manager may choose its own format by
// overriding load and save.
class PropertyManager
{
public:
    PropertyManager();
    // Saves unsaved changes to the file it was opened on. Holders must be
    // gone before their manager.
    virtual ~PropertyManager();
    PropertyManager(const PropertyManager&) = delete;
    PropertyManager& operator=(const PropertyManager&) = delete;

    // Reads the sets of the file into the manager. A file that cannot be
    // read is logged and kept aside under its name with ".bad" appended;
    // the manager then holds no sets, so every holder takes its defaults.
    virtual void load(const std::string& file_name);
    // Writes every set to the file. The new content goes to a temporary
    // file first, so a failure leaves the previous file as it was.
    virtual void save(const std::string& file_name);

    // Forgets every set and loads the file, which later saves go to.
    void open(const std::string& file_name);
    void save_if_modified();

    Properties* find(const std::string& name) const;
    Properties* create(const std::string& name);
    // Takes the set over from the manager that holds it, if any. A set of
    // the same name already here is removed first.
    void add(std::shared_ptr<Properties> set);
    // Holders of the set lose it and its links are cut.
    void remove(const std::string& name);

    void add_listener(PropertyManagerEvents* listener);
    void remove_listener(PropertyManagerEvents* listener);

    // Tells the listeners; called by a set after a value change.
    void property_changed(Property& property);

    void add_holder(PropertyHolder* holder);
    void remove_holder(PropertyHolder* holder);

    const std::map<std::string, std::shared_ptr<Properties>>& sets() const noexcept { return m_sets; }
    const std::set<PropertyHolder*>& holders() const noexcept { return m_holders; }
    bool modified() const noexcept { return m_modified; }
    const std::string& file_name() const noexcept { return m_file_name; }

protected:
    void set_modified(bool modified) noexcept { m_modified = modified; }
    void remove_all();

private:
    friend class Properties;

    void read_sets(const std::string& file_name);
    void write_sets(const std::string& file_name) const;

    std::map<std::string, std::shared_ptr<Properties>> m_sets;
    bool m_modified = false;
    std::string m_file_name;
    std::set<PropertyManagerEvents*> m_listeners;
    std::set<PropertyHolder*> m_holders;
};

} // namespace vantr::properties
