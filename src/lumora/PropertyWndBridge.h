#pragma once

#include "lumora/PropertyWndCallback.h"
#include "lumora/prop_wnd/PropertyWndInterface.h"

#include <vector>

namespace platform {
class LibraryModule;
}

namespace vantr::properties {
class Properties;
}

namespace vantr::lumora {

// The game's link to the optional developer library "property_wnd", which
// shows, edits and saves the live properties in a window of its own. The
// library is looked for once, when the first request needs it; without it
// (or without its entry point or window) every request does nothing.
class PropertyWndBridge
{
public:
    PropertyWndBridge();
    // Detaches the window and lets go of the library.
    ~PropertyWndBridge();
    PropertyWndBridge(const PropertyWndBridge&) = delete;
    PropertyWndBridge& operator=(const PropertyWndBridge&) = delete;

    void show();
    void hide();
    bool is_shown() const noexcept { return m_shown; }
    bool is_available();
    // Appends the window's selection; true when it added a set.
    bool selected_sets(std::vector<properties::Properties*>& sets);
    // The set with its namesake of the other standard manager.
    void show_sets_at(properties::Properties* set, int screen_x, int screen_y);

    PropertyWndCallback& callback() noexcept { return m_callback; }

private:
    // Loads the library on the first call.
    void ensure_library();
    // The window as the entry point hands it out now, or null.
    prop_wnd::PropertyWndInterface* window();

    PropertyWndCallback m_callback;
    platform::LibraryModule* m_module = nullptr;
    prop_wnd::PropertyWndEntry m_entry = nullptr;
    bool m_shown = false;
    bool m_load_attempted = false;
};

// The process's bridge, made by the first of these calls; the application
// shell releases it.
void show_property_window();
void hide_property_window();
// Does not load the library.
bool is_property_window_shown();
bool is_property_window_available();
bool selected_property_sets(std::vector<properties::Properties*>& sets);
void show_property_sets_at(properties::Properties* set, int screen_x, int screen_y);
// F9: a shown window is hidden and the common and then the language
// property manager save their changes; a hidden one is shown.
void toggle_property_window();
void release_property_window();
// Null before the first call above.
PropertyWndBridge* property_window_bridge();

} // namespace vantr::lumora
