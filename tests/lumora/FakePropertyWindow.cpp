/*
 * Stands in for the property window library: a built-in module is registered whose one entry point
 * hands out the living fake, and the calls made on that window end up in its log. The entry point
 * is a plain function without an object, so it finds the window through g_window, which the
 * constructor sets and the destructor clears. Only one fake should therefore exist at a time.
 */
#include "FakePropertyWindow.h"

#include "platform/system/LibraryLoader.h"
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "lumora/PropertyWndBridge.h"

namespace lumoratest {

namespace {

FakePropertyWindow* g_window = nullptr;

vantr::prop_wnd::PropertyWndInterface* property_wnd_interface()
{
    return g_window;
}

} // namespace

FakePropertyWindow::FakePropertyWindow()
{
    g_window = this;
    platform::register_builtin_module(
        "property_wnd.dll",
        {{"property_wnd_interface", reinterpret_cast<platform::ProcAddress>(&property_wnd_interface)}});
}

FakePropertyWindow::~FakePropertyWindow()
{
    // The bridge is let go first, while the module is registered and g_window still answers this
    // object; the pointer is cleared last.
    vantr::lumora::release_property_window();
    platform::unregister_builtin_module("property_wnd.dll");
    g_window = nullptr;
}

void FakePropertyWindow::set_callback(vantr::prop_wnd::PropertyWndCallback* given)
{
    callback = given;
    log.push_back(given ? "callback set" : "callback cleared");
}

void FakePropertyWindow::show_sets(const std::vector<vantr::properties::Properties*>& sets, int screen_x,
                                   int screen_y)
{
    shown_sets = sets;
    shown_x = screen_x;
    shown_y = screen_y;
    log.push_back("show sets");
}

const std::vector<vantr::properties::Properties*>* FakePropertyWindow::selected_sets()
{
    return no_selection ? nullptr : &selection;
}

void FakePropertyWindow::property_changed(vantr::properties::Property* property)
{
    log.push_back("changed " + property->name() + "=" + property->value());
}

void FakePropertyWindow::set_added(vantr::properties::Properties* set)
{
    log.push_back("set added " + set->name());
}

std::vector<std::string> FakePropertyWindow::take()
{
    std::vector<std::string> taken;
    // Swapping with an empty vector hands over the entries and empties the log in one step, so the
    // next take() holds only newer calls.
    taken.swap(log);
    return taken;
}

} // namespace lumoratest
