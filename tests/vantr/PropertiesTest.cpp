/*
 * Follows property texts from the sets in a PropertyManager to the code that uses them. A
 * PropertyHolder reads a value by name with a default, and may register an updater that is called
 * at once and again on later changes. A set can link to another and inherit its properties.
 * Changing a property calls the updaters first and the manager's listeners after them. The fixture
 * logs both kinds of call in one journal, which the tests clear just before the step they examine.
 */
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyHolder.h"
#include "vantr/PropertyManager.h"
#include "vantr/PropertyManagerEvents.h"
#include "vantr/PropertyValueUpdater.h"

#include "framework/graphics/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vantr::properties;

namespace {

// Records every notification, updaters and listeners alike, in one list.
struct Journal : PropertyManagerEvents
{
    std::vector<std::string> lines;

    void property_changed(Property* property) override
    {
        lines.push_back("listener " + property->name() + "=" + property->value());
    }

    // The updater keeps a pointer to this journal, so the journal must outlive the holders it is
    // given to. Holders local to a test body go before the fixture does.
    std::shared_ptr<PropertyValueUpdaterBase> updater(const std::string& who)
    {
        return std::make_shared<PropertyValueUpdater<std::string&>>(
            [this, who](const std::string& text) { lines.push_back(who + " " + text); });
    }
};

class PropertiesTest : public ::testing::Test
{
protected:
    PropertiesTest() { manager.add_listener(&journal); }
    // The journal is declared after the manager and is destroyed before it, so it has to be taken
    // off the listener list here.
    ~PropertiesTest() override { manager.remove_listener(&journal); }

    // Changes the stored property directly, without going through a holder. The set and the
    // property must already exist; a failed ASSERT here leaves only this helper, and the calling
    // test runs on.
    void set_value(const std::string& set, const std::string& name, const std::string& text)
    {
        ASSERT_NE(manager.find(set), nullptr);
        Property* property = manager.find(set)->find_own(name);
        ASSERT_NE(property, nullptr);
        property->set_value(text);
    }

    PropertyManager manager;
    Journal journal;
};

} // namespace

TEST_F(PropertiesTest, MissingPropertyIsCreatedWithItsDefault)
{
    PropertyHolder holder(manager, "button");
    EXPECT_EQ(holder.set_name(), "button");
    // Asking for a missing property stores the default in the set, and that addition alone marks
    // the manager as modified.
    EXPECT_EQ(holder.value("caption", "OK"), "OK");
    EXPECT_TRUE(manager.modified());
    ASSERT_NE(manager.find("button")->find_own("caption"), nullptr);
    EXPECT_EQ(manager.find("button")->find_own("caption")->value(), "OK");

    set_value("button", "caption", "Cancel");
    // The default is passed again, but the stored text wins.
    EXPECT_EQ(holder.value("caption", "OK"), "Cancel");
}

TEST_F(PropertiesTest, UpdatersHearTheNewTextBeforeListeners)
{
    PropertyHolder first(manager, "panel");
    PropertyHolder second(manager, "panel");
    PropertyHolder third(manager, "panel");
    first.value("title", "a", journal.updater("first"));
    second.value("title", "a", journal.updater("second"));
    third.value("title", "a", journal.updater("third"));
    // Each registration calls its own updater with the current text. No listener line appears,
    // because creating the property is not announced as a change.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first a", "second a", "third a"}));

    journal.lines.clear();
    set_value("panel", "title", "a");
    EXPECT_TRUE(journal.lines.empty()) << "an equal text changes nothing";

    set_value("panel", "title", "b");
    // Three updaters and one listener; the listener's line has to be the last.
    ASSERT_EQ(journal.lines.size(), 4u);
    EXPECT_EQ(journal.lines.back(), "listener title=b");
    std::vector<std::string> updaters(journal.lines.begin(), journal.lines.end() - 1);
    std::sort(updaters.begin(), updaters.end());  // holders are called in an order of their own
    EXPECT_EQ(updaters, (std::vector<std::string>{"first b", "second b", "third b"}));

    journal.lines.clear();
    { PropertyHolder gone(manager, "panel"); gone.value("title", "", journal.updater("gone")); }
    // Registering the updater in the scope above already logged "gone b".
    journal.lines.clear();
    set_value("panel", "title", "c");
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "gone c"), 0)
        << "a destroyed holder's updaters are dropped";
}

TEST_F(PropertiesTest, LinkedSetIsInheritedAndRelinkingAnnouncesTheNewOne)
{
    manager.create("plain")->add(std::make_shared<Property>("font", "serif"));
    Properties* fancy = manager.create("fancy");
    fancy->add(std::make_shared<Property>("font", "script"));
    fancy->add(std::make_shared<Property>("colour", "gold"));

    PropertyHolder holder(manager, "label");
    // The link is itself a property: "style" with the text "plain". The call returns the set that
    // the text names.
    Properties* linked = holder.link_set("style", "plain");
    ASSERT_EQ(linked, manager.find("plain"));
    EXPECT_TRUE(manager.find("label")->find_own("style")->is_link());
    // The label has no font of its own, so the value comes through the link and the default "none"
    // is not used.
    EXPECT_EQ(holder.value("font", "none", journal.updater("font")), "serif");

    journal.lines.clear();
    // Writing another set's name into a link property moves the link, with no further call needed.
    set_value("label", "style", "fancy");
    // The inheriting set lists the linked one under children(), and the linked set lists its
    // inheritors under parents(). Relinking has to clear both sides.
    EXPECT_EQ(manager.find("label")->children().count("plain"), 0u);
    EXPECT_EQ(manager.find("plain")->parents().count(manager.find("label")), 0u);
    // Every property of the newly linked set is announced to the inheriting set.
    EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "font script"), journal.lines.end());
    // The earlier reading left no copy of "serif" in the label, so the new link decides the value.
    EXPECT_EQ(holder.value("font", "none"), "script");
}

TEST_F(PropertiesTest, ChangeInAnInheritedSetReachesTheInheritingSets)
{
    manager.create("theme")->add(std::make_shared<Property>("size", "10"));
    PropertyHolder a(manager, "a");
    PropertyHolder b(manager, "b");
    a.link_set("base", "theme");
    b.link_set("base", "theme");
    // The theme already supplies "10", so the default "0" is not used.
    a.value("size", "0", journal.updater("a"));
    b.value("size", "0", journal.updater("b"));

    journal.lines.clear();
    set_value("theme", "size", "12");
    // The lines are searched for, not compared as a whole list, since the listener's line is in
    // the journal too.
    EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "a 12"), journal.lines.end());
    EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "b 12"), journal.lines.end());
}

TEST_F(PropertiesTest, LinksThatFormACycleEndLookupsAndNotifications)
{
    PropertyHolder a(manager, "a");
    PropertyHolder b(manager, "b");
    a.value("x", "1", journal.updater("a.x"));
    b.value("y", "2", journal.updater("b.y"));
    ASSERT_NE(a.link_set_or_create("next", "b"), nullptr);
    // Now a inherits from b and b from a. A search that simply followed the links would go round
    // without end, so a name found in neither set must still give null.
    ASSERT_NE(b.link_set("next", "a"), nullptr);

    EXPECT_EQ(manager.find("a")->find("missing"), nullptr);
    // Each property is one link away from the set that is asked.
    EXPECT_EQ(manager.find("a")->find("y")->value(), "2");
    EXPECT_EQ(manager.find("b")->find("x")->value(), "1");

    journal.lines.clear();
    set_value("b", "y", "3");
    EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "b.y 3"), journal.lines.end());
    set_value("a", "next", "b");  // unchanged
    // No set called "a2" is created here. The detour changes the link's text, so that writing "a"
    // next is a real change; an equal text would be ignored.
    set_value("b", "next", "a2");
    set_value("b", "next", "a");  // relinks the cycle and announces round it
    EXPECT_EQ(manager.find("b")->children().count("a"), 1u);
}

TEST_F(PropertiesTest, RemovedSetLeavesItsHoldersWithDefaults)
{
    manager.create("theme");
    PropertyHolder holder(manager, "dialog");
    PropertyHolder user(manager, "user");
    user.link_set("style", "dialog");
    holder.value("width", "100");
    set_value("dialog", "width", "250");
    EXPECT_EQ(user.value("width", "1"), "250");

    // The holder and the user both outlive the set, so its removal has to clear the holder's
    // pointer and the user's link. Afterwards the holder answers with the default 100 and not the
    // stored 250, and link_set() gives null even though "theme" exists.
    manager.remove("dialog");
    EXPECT_EQ(holder.set(), nullptr);
    EXPECT_EQ(holder.set_name(), "");
    EXPECT_EQ(holder.value("width", "100"), "100");
    EXPECT_EQ(holder.link_set("style", "theme"), nullptr);
    EXPECT_TRUE(manager.find("user")->children().empty());
    EXPECT_EQ(user.value("width", "1"), "1") << "the inherited value went with the set";
}

TEST_F(PropertiesTest, ReplacingASetOfTheSameNameDetachesTheOldOne)
{
    PropertyHolder holder(manager, "skin");
    holder.value("look", "old");
    PropertyHolder user(manager, "user");
    user.link_set("base", "skin");
    auto replacement = std::make_shared<Properties>("skin");
    // Adding a set under a name in use takes the old set out. Neither the holder nor the link
    // moves to the replacement: the holder is left without a set and the user without a child.
    manager.add(replacement);
    EXPECT_EQ(manager.find("skin"), replacement.get());
    EXPECT_EQ(holder.set(), nullptr);
    EXPECT_TRUE(manager.find("user")->children().empty());
}

TEST_F(PropertiesTest, BaseHolderKeepsDefaultsAndUpdatersOfItsDerivedHolders)
{
    PropertyHolder base(manager, "screen");
    Properties* own = manager.create("screen.ok");
    {
        // The derived holder works on its own set and also on the base holder's. A missing
        // property is therefore created in both "screen.ok" and "screen".
        PropertyHolder derived(manager, &base, own);
        EXPECT_EQ(derived.value("sound", "click", journal.updater("derived")), "click");
        EXPECT_NE(own->find_own("sound"), nullptr);
        ASSERT_NE(manager.find("screen")->find_own("sound"), nullptr);

        journal.lines.clear();
        // The change is made in the base set, yet it reaches the updater given to the derived
        // holder.
        set_value("screen", "sound", "clack");
        EXPECT_EQ(journal.lines.front(), "derived clack");
    }
    journal.lines.clear();
    set_value("screen", "sound", "clock");
    // With the derived holder gone, only the listener is left to hear the change.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"listener sound=clock"}));
}

TEST_F(PropertiesTest, FloatValuesUseTheClassicForm)
{
    PropertyHolder holder(manager, "fx");
    EXPECT_FLOAT_EQ(holder.value("speed", 0.25f), 0.25f);
    EXPECT_EQ(manager.find("fx")->find_own("speed")->value(), "0.25");
    set_value("fx", "speed", "1.5");
    EXPECT_FLOAT_EQ(holder.value("speed", 0.25f), 1.5f);
    set_value("fx", "speed", "fast");
    // "fast" is not a number, so the reading falls back to the default.
    EXPECT_FLOAT_EQ(holder.value("speed", 0.25f), 0.25f);
}

TEST_F(PropertiesTest, ListenerMayLeaveWhileItIsTold)
{
    // Removes itself from the list while the manager is calling its listeners, so the manager's
    // walk over the list has to survive that. The first change reaches it and the second does not.
    struct Leaver : PropertyManagerEvents
    {
        PropertyManager* manager = nullptr;
        int calls = 0;
        void property_changed(Property*) override
        {
            ++calls;
            manager->remove_listener(this);
        }
    } leaver;
    leaver.manager = &manager;
    manager.add_listener(&leaver);
    PropertyHolder holder(manager, "x");
    holder.value("v", "1");
    set_value("x", "v", "2");
    set_value("x", "v", "3");
    EXPECT_EQ(leaver.calls, 1);
}

TEST(PropertyValueUpdater, ConvertsSettingsTexts)
{
    using vantr::math::Dimensions2;
    using vantr::math::Point2;
    // A point needs exactly two integers, with spaces allowed around them. Of the six texts only
    // the first and the last qualify; for the others the callback is not called, so the receiver
    // keeps what it had.
    std::vector<Point2<int>> points;
    PropertyValueUpdater<Point2<int>&> point([&](const Point2<int>& p) { points.push_back(p); });
    for (const char* text : {"10;20", "10", "10;20;30", "", "x;1", " -3 ; 4 "})
        point.update(text);
    EXPECT_EQ(points, (std::vector<Point2<int>>{{10, 20}, {-3, 4}}));

    std::vector<Dimensions2<int>> sizes;
    PropertyValueUpdater<Dimensions2<int>&> size([&](const Dimensions2<int>& d) { sizes.push_back(d); });
    size.update("640;480");
    size.update("640");
    EXPECT_EQ(sizes, (std::vector<Dimensions2<int>>{{640, 480}}));

    // Three numbers are enough for a colour, with alpha then 255, and a fourth sets alpha. A fifth
    // is ignored, whereas a point with one number too many is refused.
    struct Case { const char* text; bool called; int red, green, blue, alpha; };
    const Case colours[] = {
        {"255;0;0", true, 255, 0, 0, 255},
        {"1;2;3;4", true, 1, 2, 3, 4},
        {"1;2;3;4;5", true, 1, 2, 3, 4},
        {"1;2", false, 0, 0, 0, 0},
    };
    for (const auto& c : colours)
    {
        bool called = false;
        Vorn::Color got;
        PropertyValueUpdater<Vorn::Color&> colour([&](const Vorn::Color& v) { called = true; got = v; });
        colour.update(c.text);
        ASSERT_EQ(called, c.called) << c.text;
        if (called)
        {
            EXPECT_EQ(got.mRed, c.red);
            EXPECT_EQ(got.mGreen, c.green);
            EXPECT_EQ(got.mBlue, c.blue);
            EXPECT_EQ(got.mAlpha, c.alpha) << c.text;
        }
    }
}
