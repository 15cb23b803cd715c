#pragma once

namespace vantr::properties {

class Properties;
class Property;
class PropertyHolder;

// What a property manager tells its listeners. Every operation is empty
// here; a listener removes itself from the manager before it is destroyed.
class PropertyManagerEvents
{
public:
    virtual ~PropertyManagerEvents();
    virtual void set_added(Properties* set);
    virtual void property_changed(Property* property);
    virtual void holder_added(PropertyHolder* holder);
    virtual void holder_removed(PropertyHolder* holder);
};

} // namespace vantr::properties
