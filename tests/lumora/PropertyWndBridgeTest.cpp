// The property window bridge: the optional library found or missing, the
// callback's view of the property sets and holders, F9, and detaching.

#include "FakePropertyWindow.h"

#include "platform/system/LibraryLoader.h"
#include "support/TempDir.h"
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyManager.h"
#include "lumora/LumoraPropertyHolder.h"
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/PropertyWndBridge.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vantr::lumora;
using Strings = std::vector<std::string>;

namespace {

// The two standard managers on property files of a temporary folder.
class PropertyWindow : public testing::Test
{
protected:
    // Declared before the registry, so the folder is destroyed after it.
    testsupport::TempDir dir;
    PropertyManagerRegistry registry;

    // The registry has to be current before the managers are added, since add_property_manager
    // registers with the current one and does nothing without it.
    PropertyWindow()
    {
        PropertyManagerRegistry::set_current(&registry);
        add_property_manager(kCommonPropertyManagerId, dir.file("common.xml"));
        add_property_manager(kLangPropertyManagerId, dir.file("lang.xml"));
    }
    // The bridge's state lives outside the fixture, so it is released after each test. This
    // destructor body runs while registry and dir still exist, but after the test body's own
    // FakePropertyWindow is gone.
    ~PropertyWindow() override { release_property_window(); }

    // Both accessors dereference the registered manager, so they are valid only while it stays in
    // the registry.
    vantr::properties::PropertyManager& common() { return *common_property_manager(); }
    vantr::properties::PropertyManager& lang() { return *lang_property_manager(); }
    bool written(const char* file) { return std::filesystem::exists(dir.file(file)); }
};

} // namespace

TEST_F(PropertyWindow, WithoutTheLibraryEveryRequestDoesNothing)
{
    common().create("menu/a");
    ASSERT_TRUE(common().modified());
    // With a window the first call would show it and the second would hide it and save. Two calls
    // therefore cover both halves of the toggle.
    toggle_property_window();
    toggle_property_window();
    EXPECT_FALSE(is_property_window_shown());
    EXPECT_FALSE(is_property_window_available());
    std::vector<vantr::properties::Properties*> sets;
    EXPECT_FALSE(selected_property_sets(sets));
    show_property_sets_at(common().find("menu/a"), 1, 2);
    EXPECT_FALSE(written("common.xml")) << "F9 saves nothing without the window";
    EXPECT_TRUE(common().modified());
}

TEST_F(PropertyWindow, AModuleWithoutItsEntryPointIsNoWindow)
{
    lumoratest::FakePropertyWindow window;
    // The module itself can be found, but the lookup of its entry point fails. The bridge must
    // then treat the window as absent and make no call on it, so even the callback is not set. The
    // last line of the test lifts the hiding again.
    platform::set_entry_point_hidden("property_wnd.dll", "property_wnd_interface", true);
    show_property_window();
    EXPECT_FALSE(is_property_window_available());
    EXPECT_FALSE(is_property_window_shown());
    EXPECT_TRUE(window.take().empty());
    platform::set_entry_point_hidden("property_wnd.dll", "property_wnd_interface", false);
}

TEST_F(PropertyWindow, F9ShowsThenHidesTheWindowAndSavesBothChangedFiles)
{
    lumoratest::FakePropertyWindow window;
    common().create("menu/a");
    lang().create("menu/b");
    // The first toggle attaches the callback before showing, so the window can already ask for the
    // sets when it appears. Nothing is written at this stage.
    toggle_property_window();
    EXPECT_TRUE(is_property_window_shown());
    EXPECT_EQ(window.take(), (Strings{"callback set", "show"}));
    EXPECT_FALSE(written("common.xml"));
    // Hiding is the step that saves: both files are written and both modified flags cleared. The
    // log holds only "hide" because take also empties it.
    toggle_property_window();
    EXPECT_FALSE(is_property_window_shown());
    EXPECT_EQ(window.take(), (Strings{"hide"}));
    EXPECT_TRUE(written("common.xml"));
    EXPECT_TRUE(written("lang.xml"));
    EXPECT_FALSE(common().modified());
    EXPECT_FALSE(lang().modified());
}

TEST_F(PropertyWindow, TheCallbackListsTheSetsOfBothManagersAndNewOnes)
{
    common().create("menu/z");
    common().create("menu/a");
    lang().create("menu/m");
    lumoratest::FakePropertyWindow window;
    // Once availability has been confirmed the window holds the callback, without having been
    // shown.
    ASSERT_TRUE(is_property_window_available());
    ASSERT_NE(window.callback, nullptr);
    vantr::prop_wnd::PropertyWndCallback& callback = *window.callback;
    // Indexes run through the common manager first and then lang, each sorted by name, so creating
    // menu/z before menu/a makes no difference. An index outside 0 to 2 gives null.
    ASSERT_EQ(callback.set_count(), 3);
    EXPECT_EQ(callback.set_at(0)->name(), "menu/a") << "common first, by name";
    EXPECT_EQ(callback.set_at(1)->name(), "menu/z");
    EXPECT_EQ(callback.set_at(2)->name(), "menu/m");
    EXPECT_EQ(callback.set_at(3), nullptr);
    EXPECT_EQ(callback.set_at(-1), nullptr);
    window.take();

    // The callback reads the live managers: a set created after attaching is counted at once,
    // takes its sorted place among the lang sets at index 3, and is reported to the window.
    lang().create("menu/new");
    EXPECT_EQ(callback.set_count(), 4);
    EXPECT_EQ(callback.set_at(3)->name(), "menu/new");
    EXPECT_EQ(window.take(), (Strings{"set added menu/new"}));

    // A set that a property move empties leaves the list too.
    lang().find("menu/m")->add(std::make_shared<vantr::properties::Property>("x", "1"));
    // The true flag moves the property to the common manager. Before the move there are two common
    // and two lang sets; afterwards there are three (menu/a, menu/m, menu/z) and one (menu/new),
    // so the total stays 4.
    move_property("menu/m", "x", true);
    EXPECT_EQ(lang().find("menu/m"), nullptr);
    for (int i = 0; i < callback.set_count(); ++i)
        EXPECT_NE(callback.set_at(i), nullptr);
    EXPECT_EQ(callback.set_count(), 4) << "menu/m now lives in the common manager";
}

TEST_F(PropertyWindow, HoldersAreCountedPerSet)
{
    lumoratest::FakePropertyWindow window;
    ASSERT_TRUE(is_property_window_available());
    vantr::prop_wnd::PropertyWndCallback& callback = *window.callback;
    vantr::properties::Properties* set = nullptr;
    {
        // The nested scopes take the number of holders on one set through 1, 2, 1 and 0. Both
        // holders use the same name and manager, so they share the set that the first one returns.
        LumoraPropertyHolder first("menu/held", false);
        set = first.set();
        EXPECT_TRUE(callback.has_holders(set));
        {
            LumoraPropertyHolder second("menu/held", false);
            EXPECT_TRUE(callback.has_holders(set));
        }
        EXPECT_TRUE(callback.has_holders(set)) << "one holder is left";
    }
    // Only the last holder's destruction changes the answer. The set pointer is used after both
    // holders are gone, since the set belongs to the manager and not to them.
    EXPECT_FALSE(callback.has_holders(set));
    const Strings log = window.take();
    // The log also has other entries, such as the one for setting the callback, so holder events
    // are counted and not compared as a whole list.
    EXPECT_EQ(std::count(log.begin(), log.end(), "holder added"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "holder removed"), 2);
}

TEST_F(PropertyWindow, TheWindowEditsRemovesAndSavesThroughTheCallback)
{
    vantr::properties::Properties* set = common().create("menu/both");
    set->add(std::make_shared<vantr::properties::Property>("color", "1;2;3"));
    lang().create("menu/both");
    lang().create("menu/other");
    lumoratest::FakePropertyWindow window;
    ASSERT_TRUE(is_property_window_available());
    vantr::prop_wnd::PropertyWndCallback& callback = *window.callback;
    // Drops the entries made while attaching, so that the next take shows the edit alone.
    window.take();

    // An edit made by the window goes into the property itself, and the window is told of the
    // change as well, exactly once.
    callback.set_property_value(set->find_own("color"), "4;5;6");
    EXPECT_EQ(set->find_own("color")->value(), "4;5;6");
    EXPECT_EQ(window.take(), (Strings{"changed color=4;5;6"}));

    // Removal goes by name and not by pointer, so the sets called menu/both disappear from both
    // managers. Of the three sets only menu/other is left.
    callback.remove_set("menu/both");
    EXPECT_EQ(common().find("menu/both"), nullptr);
    EXPECT_EQ(lang().find("menu/both"), nullptr);
    ASSERT_EQ(callback.set_count(), 1);
    EXPECT_EQ(callback.set_at(0)->name(), "menu/other");

    callback.save_all();
    EXPECT_TRUE(written("common.xml"));
    EXPECT_TRUE(written("lang.xml"));
}

TEST_F(PropertyWindow, SelectionAndShowingSetsWithTheirNamesakes)
{
    vantr::properties::Properties* common_set = common().create("menu/x");
    vantr::properties::Properties* lang_set = lang().create("menu/x");
    vantr::properties::Properties* alone = lang().create("menu/alone");
    lumoratest::FakePropertyWindow window;

    std::vector<vantr::properties::Properties*> sets;
    // The result is false both for an empty selection and when the window reports none. The second
    // case is tried while selection still contains a set, so the contents alone do not decide it.
    EXPECT_FALSE(selected_property_sets(sets)) << "an empty selection";
    window.selection = {alone};
    EXPECT_TRUE(selected_property_sets(sets));
    EXPECT_EQ(sets, (std::vector<vantr::properties::Properties*>{alone}));
    window.no_selection = true;
    EXPECT_FALSE(selected_property_sets(sets));

    // The set passed in comes first, followed by the set of the same name in the other manager.
    // Passing lang_set instead reverses the order, and a set without a namesake is shown by
    // itself.
    show_property_sets_at(common_set, 30, 40);
    EXPECT_EQ(window.shown_sets, (std::vector<vantr::properties::Properties*>{common_set, lang_set}));
    EXPECT_EQ(window.shown_x, 30);
    EXPECT_EQ(window.shown_y, 40);
    show_property_sets_at(lang_set, 1, 2);
    EXPECT_EQ(window.shown_sets, (std::vector<vantr::properties::Properties*>{lang_set, common_set}));
    show_property_sets_at(alone, 1, 2);
    EXPECT_EQ(window.shown_sets, (std::vector<vantr::properties::Properties*>{alone}));
}

TEST_F(PropertyWindow, ReleasingDetachesTheWindowAndStopsTheEvents)
{
    lumoratest::FakePropertyWindow window;
    show_property_window();
    window.take();
    // Releasing clears the callback without a separate hide call, and the window counts as not
    // shown afterwards. Sets created later are no longer reported to it.
    release_property_window();
    EXPECT_EQ(window.take(), (Strings{"callback cleared"}));
    EXPECT_EQ(window.callback, nullptr);
    common().create("menu/after");
    EXPECT_TRUE(window.take().empty());
    EXPECT_FALSE(is_property_window_shown());
}
