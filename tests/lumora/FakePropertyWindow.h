#pragma once

// The optional property window library, faked as a built-in module
// "property_wnd" whose window logs what the game asks of it.

#include "lumora/prop_wnd/PropertyWndInterface.h"

#include <string>
#include <vector>

namespace lumoratest {

class FakePropertyWindow : public vantr::prop_wnd::PropertyWndInterface
{
public:
    // Registers the module; the entry point answers this window.
    FakePropertyWindow();
    // Takes the module away and lets go of the game's bridge.
    ~FakePropertyWindow();
    FakePropertyWindow(const FakePropertyWindow&) = delete;
    FakePropertyWindow& operator=(const FakePropertyWindow&) = delete;

    void set_callback(vantr::prop_wnd::PropertyWndCallback* callback) override;
    void show_sets(const std::vector<vantr::properties::Properties*>& sets, int screen_x, int screen_y) override;
    const std::vector<vantr::properties::Properties*>* selected_sets() override;
    void show_window() override { log.push_back("show"); }
    void hide_window() override { log.push_back("hide"); }
    void property_changed(vantr::properties::Property* property) override;
    void set_added(vantr::properties::Properties* set) override;
    void holder_added(vantr::properties::PropertyHolder*) override { log.push_back("holder added"); }
    void holder_removed(vantr::properties::PropertyHolder*) override { log.push_back("holder removed"); }

    // Taken and cleared.
    std::vector<std::string> take();

    std::vector<std::string> log;
    vantr::prop_wnd::PropertyWndCallback* callback = nullptr;
    // What selected_sets answers; `no_selection` makes it answer null.
    std::vector<vantr::properties::Properties*> selection;
    bool no_selection = false;
    // The last show_sets call.
    std::vector<vantr::properties::Properties*> shown_sets;
    int shown_x = 0;
    int shown_y = 0;
};

} // namespace lumoratest
