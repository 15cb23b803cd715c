#pragma once

#include "vantr/PropertyManagerEvents.h"
#include "lumora/prop_wnd/PropertyWndCallback.h"

#include <map>
#include <vector>

namespace vantr::prop_wnd {
class PropertyWndInterface;
}

namespace vantr::lumora {

// The game's side of the property window: lists the sets of every
// registered property manager (in id order, each in name order, then new
// sets as they come), counts the holders that watch each set, and passes
// the managers' events on to the window once it is attached.
class PropertyWndCallback : public prop_wnd::PropertyWndCallback, public properties::PropertyManagerEvents
{
public:
    // Listens to every manager of the current registry.
    PropertyWndCallback();
    // Stops listening to every manager of the current registry.
    ~PropertyWndCallback() override;
    PropertyWndCallback(const PropertyWndCallback&) = delete;
    PropertyWndCallback& operator=(const PropertyWndCallback&) = delete;

    // The window the events go to; null while none is attached.
    void set_interface(prop_wnd::PropertyWndInterface* window) noexcept { m_interface = window; }

    int set_count() override;
    properties::Properties* set_at(int index) override;
    bool has_holders(properties::Properties* set) override;
    void set_property_value(properties::Property* property, const std::string& text) override;
    void remove_set(const std::string& name) override;
    void save_all() override;

    void set_added(properties::Properties* set) override;
    void property_changed(properties::Property* property) override;
    void holder_added(properties::PropertyHolder* holder) override;
    void holder_removed(properties::PropertyHolder* holder) override;

private:
    // Managers announce no removals: sets that no manager holds any more
    // (a property move can empty and drop one) are forgotten here.
    void forget_removed_sets();

    prop_wnd::PropertyWndInterface* m_interface = nullptr;
    std::vector<properties::Properties*> m_sets;
    std::map<properties::Properties*, int> m_holder_counts;
};

} // namespace vantr::lumora
