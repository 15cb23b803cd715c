#pragma once

#include <string>

namespace vantr::properties {
class Properties;
class Property;
}

namespace vantr::prop_wnd {

// What the developer's property window may ask of the game: the property
// sets to list, whether holders watch a set, and the few changes it makes.
// The window changes properties only through these calls.
class PropertyWndCallback
{
public:
    virtual ~PropertyWndCallback() = default;

    virtual int set_count() = 0;
    // Null for an index outside the list.
    virtual properties::Properties* set_at(int index) = 0;
    virtual bool has_holders(properties::Properties* set) = 0;
    virtual void set_property_value(properties::Property* property, const std::string& text) = 0;
    // Removes the sets of that name from every property manager.
    virtual void remove_set(const std::string& name) = 0;
    // Saves every property manager that has changes.
    virtual void save_all() = 0;
};

} // namespace vantr::prop_wnd
