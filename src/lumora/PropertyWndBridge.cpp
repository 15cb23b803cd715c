/*
 * Connects the game to a property window that lives in a library loaded at run time. One bridge
 * per process sits in a static slot, and requests that need the window get it through window(),
 * which first loads the library if that was not tried yet. Loading also joins the two sides: the
 * window gets the bridge's callback and the callback gets the window, so that calls can pass both
 * ways until the bridge is released.
 */
#include "lumora/PropertyWndBridge.h"

#include "platform/system/LibraryLoader.h"
#include "vantr/Properties.h"
#include "vantr/PropertyManager.h"
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/prop_wnd/PropertyWndInterface.h"

#include <memory>

namespace vantr::lumora {

namespace {

constexpr const char* kLibraryName = "property_wnd";
constexpr const char* kEntryName = "property_wnd_interface";

// Hands out the slot without filling it, so that asking whether the window is shown, or releasing
// it, does not build a bridge.
std::unique_ptr<PropertyWndBridge>& bridge_slot()
{
    static std::unique_ptr<PropertyWndBridge> bridge;
    return bridge;
}

PropertyWndBridge& bridge()
{
    std::unique_ptr<PropertyWndBridge>& slot = bridge_slot();
    if (!slot)
        slot = std::make_unique<PropertyWndBridge>();
    return *slot;
}

} // namespace

PropertyWndBridge::PropertyWndBridge() = default;

// The library is freed last: the window's code lives in it, and the window holds a pointer to
// m_callback until it is given null. Without a module nothing was attached.
PropertyWndBridge::~PropertyWndBridge()
{
    if (!m_module)
        return;
    m_callback.set_interface(nullptr);
    if (prop_wnd::PropertyWndInterface* attached = window())
        attached->set_callback(nullptr);
    platform::free_library(m_module);
}

void PropertyWndBridge::ensure_library()
{
    if (m_load_attempted)
        return;
    // Set before the attempt, so that a missing library or entry point is not looked for again on
    // each request.
    m_load_attempted = true;
    m_module = platform::load_library(kLibraryName);
    if (!m_module)
        return;
    m_entry = reinterpret_cast<prop_wnd::PropertyWndEntry>(platform::get_proc_address(m_module, kEntryName));
    if (!m_entry)
        return;
    if (prop_wnd::PropertyWndInterface* attached = m_entry())
    {
        attached->set_callback(&m_callback);
        m_callback.set_interface(attached);
    }
}

prop_wnd::PropertyWndInterface* PropertyWndBridge::window()
{
    ensure_library();
    return m_entry ? m_entry() : nullptr;
}

void PropertyWndBridge::show()
{
    if (prop_wnd::PropertyWndInterface* shown = window())
    {
        m_shown = true;
        shown->show_window();
    }
}

void PropertyWndBridge::hide()
{
    if (prop_wnd::PropertyWndInterface* shown = window())
    {
        m_shown = false;
        shown->hide_window();
    }
}

bool PropertyWndBridge::is_available()
{
    return window() != nullptr;
}

bool PropertyWndBridge::selected_sets(std::vector<properties::Properties*>& sets)
{
    prop_wnd::PropertyWndInterface* shown = window();
    const std::vector<properties::Properties*>* selected = shown ? shown->selected_sets() : nullptr;
    // Null stands for no window or no selection list, and leaves the caller's vector as it was.
    if (!selected)
        return false;
    sets.insert(sets.end(), selected->begin(), selected->end());
    return !selected->empty();
}

void PropertyWndBridge::show_sets_at(properties::Properties* set, int screen_x, int screen_y)
{
    prop_wnd::PropertyWndInterface* shown = window();
    if (!shown || !set)
        return;
    std::vector<properties::Properties*> sets{set};
    // A set of the common manager is paired with one from the language manager, any other set with
    // one from the common manager. The given set stays first in the list.
    properties::PropertyManager* other =
        set->manager() == common_property_manager() ? lang_property_manager() : common_property_manager();
    if (properties::Properties* namesake = other ? other->find(set->name()) : nullptr)
        sets.push_back(namesake);
    shown->show_sets(sets, screen_x, screen_y);
}

void show_property_window()
{
    bridge().show();
}

void hide_property_window()
{
    bridge().hide();
}

bool is_property_window_shown()
{
    return bridge_slot() && bridge_slot()->is_shown();
}

bool is_property_window_available()
{
    return bridge().is_available();
}

bool selected_property_sets(std::vector<properties::Properties*>& sets)
{
    return bridge().selected_sets(sets);
}

void show_property_sets_at(properties::Properties* set, int screen_x, int screen_y)
{
    bridge().show_sets_at(set, screen_x, screen_y);
}

void toggle_property_window()
{
    if (!is_property_window_shown())
    {
        show_property_window();
        return;
    }
    hide_property_window();
    // Saving comes after the window is hidden; either manager may be null and is then skipped.
    for (properties::PropertyManager* manager : {common_property_manager(), lang_property_manager()})
        if (manager)
            manager->save_if_modified();
}

void release_property_window()
{
    bridge_slot().reset();
}

PropertyWndBridge* property_window_bridge()
{
    return bridge_slot().get();
}

} // namespace vantr::lumora
