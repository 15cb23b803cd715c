#pragma once

#include <vector>

namespace vantr::properties {
class Properties;
class Property;
class PropertyHolder;
}

namespace vantr::prop_wnd {

class PropertyWndCallback;

// The developer's property window, as its optional library hands it out
// from the entry point "property_wnd_interface". The game never destroys it.
class PropertyWndInterface
{
public:
    // Null detaches the window from the game.
    virtual void set_callback(PropertyWndCallback* callback) = 0;
    // Shows the sets at a point of the desktop.
    virtual void show_sets(const std::vector<properties::Properties*>& sets, int screen_x, int screen_y) = 0;
    // The sets selected in the window; null when it keeps no selection.
    virtual const std::vector<properties::Properties*>* selected_sets() = 0;
    virtual void show_window() = 0;
    virtual void hide_window() = 0;
    virtual void property_changed(properties::Property* property) = 0;
    virtual void set_added(properties::Properties* set) = 0;
    virtual void holder_added(properties::PropertyHolder* holder) = 0;
    virtual void holder_removed(properties::PropertyHolder* holder) = 0;

protected:
    ~PropertyWndInterface() = default;
};

// The library's entry point.
using PropertyWndEntry = PropertyWndInterface* (*)();

} // namespace vantr::prop_wnd
