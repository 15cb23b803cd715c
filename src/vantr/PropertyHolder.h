#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vantr::properties {

class Properties;
class PropertyManager;
class PropertyValueUpdaterBase;

// An object that reads its settings from one property set, creating the
// missing ones with their defaults, and registers updaters that apply a
// changed value at once. A holder built on a base holder reads its own set
// but keeps its defaults and updaters with the base holder's set as well.
class PropertyHolder
{
public:
    // Reads the manager's set of that name, created when missing.
    PropertyHolder(PropertyManager& manager, const std::string& set_name);
    PropertyHolder(PropertyManager& manager, PropertyHolder* base_holder, Properties* set);
    virtual ~PropertyHolder();
    PropertyHolder(const PropertyHolder&) = delete;
    PropertyHolder& operator=(const PropertyHolder&) = delete;

    // The property's text, found with inheritance, or the default (then
    // added to the set). The updater, when given, is registered and called
    // at once with the text. Without a set the answer is the default.
    virtual std::string value(const std::string& name, const std::string& default_value,
                              std::shared_ptr<PropertyValueUpdaterBase> updater = nullptr);
    // The same read as a number; the default when the text is not one.
    float value(const std::string& name, float default_value);

    // Marks the property of that name in the own set as a link and answers
    // the set its text names (attached as a child), or null.
    Properties* link_set(const std::string& name, const std::string& default_value);
    // link_set, creating the named set when the manager has none.
    Properties* link_set_or_create(const std::string& name, const std::string& default_value);

    // The name of the holder's set, empty when it has none.
    std::string set_name() const;
    Properties* set() const noexcept { return m_set; }
    PropertyHolder* base_holder() const noexcept { return m_base; }
    PropertyManager* manager() const noexcept { return m_manager; }

private:
    friend class PropertyManager;

    // An updater this holder registered in its base holder's set.
    struct BaseUpdater
    {
        Properties* set;
        std::string name;
        std::shared_ptr<PropertyValueUpdaterBase> updater;
    };

    PropertyManager* m_manager;
    Properties* m_set;
    PropertyHolder* m_base;
    std::vector<BaseUpdater> m_base_updaters;
};

} // namespace vantr::properties
