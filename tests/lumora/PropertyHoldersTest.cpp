// Live properties: the two registered managers, the holders' rule of
// precedence, the take-over between managers and the value text forms.

#include "StandardPropertyManagers.h"

#include "lumora/LumoraPropertyHolder.h"
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/PropertyTexts.h"
#include "lumora/RectanglePropertyHolder.h"

#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyManager.h"
#include "vantr/PropertyValueUpdater.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace vantr::lumora;
using vantr::math::Dimensions2;
using vantr::math::Point2;
using vantr::properties::PropertyManager;

namespace {

// Works on the managers inherited from StandardPropertyManagers. A holder built with false uses
// the lang manager and one built with true uses the common manager, which decides where each test
// looks for its values.
class LiveProperties : public ::testing::Test, protected lumoratest::StandardPropertyManagers
{
protected:
    // Seeds a manager directly, without a holder, so a test can set up values before the first
    // read. The set is created only if the manager lacks it, so repeated calls add to one set.
    static void put(PropertyManager& manager, const std::string& set, const std::string& name,
                    const std::string& value)
    {
        auto* target = manager.find(set) ? manager.find(set) : manager.create(set);
        target->add(std::make_shared<vantr::properties::Property>(name, value));
    }
};

} // namespace

TEST_F(LiveProperties, AMissingValueIsCreatedFromTheDefaultAndAHeldValueWins)
{
    // The set does not exist yet. The first read has to create both the set and the property,
    // writing the default in the file's text form, which also marks the manager as modified.
    LumoraPropertyHolder holder("menu/play", false);
    EXPECT_EQ(read_point_property(holder, "position", {10, 20}), (Point2<int>{10, 20}));
    EXPECT_EQ(held(*lang, "menu/play", "position"), "10; 20");
    EXPECT_TRUE(lang->modified());

    // The later default {10, 20} must not replace this text. The comma also shows that a value
    // need not use the written "; " form to be read.
    lang->find("menu/play")->find_own("position")->set_value("7,8");
    EXPECT_EQ(read_point_property(holder, "position", {10, 20}), (Point2<int>{7, 8}));
    // The holder was built for the lang manager, so reading must leave no copy in the common one.
    EXPECT_EQ(held(*common, "menu/play", "position"), "(none)");
}

TEST_F(LiveProperties, AValueOfTheOtherManagerIsTakenOverOnTheFirstRead)
{
    // Two cases are prepared: menu/title has its only property in the lang manager, while
    // menu/other has a color in both managers and an offset only in lang.
    put(*lang, "menu/title", "color", "1; 2; 3; 4");
    put(*lang, "menu/other", "offset", "5; 5");
    put(*lang, "menu/other", "color", "9; 9; 9");
    put(*common, "menu/other", "color", "7; 7; 7");

    LumoraPropertyHolder title("menu/title", true);
    // The common manager has no color here, so the read moves the lang text over unchanged, and
    // its fourth number, 4, becomes the alpha.
    EXPECT_EQ(read_color_property(title, "color", Vorn::Color(0, 0, 0)).mAlpha, 4);
    EXPECT_EQ(held(*common, "menu/title", "color"), "1; 2; 3; 4");
    EXPECT_EQ(lang->find("menu/title"), nullptr) << "the emptied set goes";

    // A value already in the target stays; the moved one is dropped.
    LumoraPropertyHolder other("menu/other", true);
    EXPECT_EQ(read_color_property(other, "color", Vorn::Color(0, 0, 0)).mRed, 7);
    // The lang color is dropped although its value 9; 9; 9 was not used. The set itself survives
    // because only color was read and offset still lives in it.
    EXPECT_EQ(held(*lang, "menu/other", "color"), "(none)");
    EXPECT_EQ(held(*lang, "menu/other", "offset"), "5; 5");
}

TEST_F(LiveProperties, UpdatersApplyTheValueAtOnceAndOnEveryChange)
{
    LumoraPropertyHolder holder("menu/play", false);
    std::vector<Point2<int>> seen;
    // Registering creates the property from "1; 2" and calls the updater at once, which gives the
    // first entry in seen. Each later set_value that parses adds another.
    holder.value("position", "1; 2",
                 std::make_shared<vantr::properties::PropertyValueUpdater<Point2<int>&>>(
                     [&](const Point2<int>& p) { seen.push_back(p); }));
    auto* property = lang->find("menu/play")->find_own("position");
    property->set_value("3; 4");
    property->set_value("5");  // too few numbers: nothing is called
    EXPECT_EQ(seen, (std::vector<Point2<int>>{{1, 2}, {3, 4}}));
}

TEST_F(LiveProperties, RectangleHoldersRegisterAPickableSize)
{
    // A width of 0 is replaced by 50 while the height of 30 is kept, so each dimension is
    // corrected on its own. The position is stored as given.
    RectanglePropertyHolder holder("editor/box", {3, 4}, {0, 30}, false);
    EXPECT_EQ(held(*lang, "editor/box", "dimensions"), "50; 30");
    EXPECT_EQ(held(*lang, "editor/box", "position"), "3; 4");

    holder.set_position({11, 12});
    holder.set_dimensions({20, 21});
    EXPECT_EQ(holder.absolute_position(), (Point2<int>{11, 12}));
    EXPECT_EQ(holder.dimensions(), (Dimensions2<int>{20, 21}));

    // Without a position and size, the holder falls back to 0, 0 and 50 by 50, and the true flag
    // puts them in the common manager.
    RectanglePropertyHolder plain("editor/plain", true);
    EXPECT_EQ(held(*common, "editor/plain", "dimensions"), "50; 50");
    EXPECT_EQ(plain.position(), (Point2<int>{0, 0}));
}

TEST_F(LiveProperties, WithoutARegisteredManagerReadsAnswerTheirDefaults)
{
    // Removing the manager before the holder is built leaves the holder without a set. Reads then
    // return the default passed in, and a linked holder cannot be made, so callers must check that
    // pointer for null.
    registry.remove(kLangPropertyManagerId);
    LumoraPropertyHolder holder("menu/play", false);
    EXPECT_EQ(holder.set(), nullptr);
    EXPECT_EQ(holder.value("id", "FONT"), "FONT");
    EXPECT_EQ(read_dimensions_property(holder, "dimensions", {4, 5}), (Dimensions2<int>{4, 5}));
    EXPECT_EQ(holder.linked_holder("style", "styles/plain"), nullptr);

    // One step further: there is no registry to ask for a manager, and a read still returns its
    // default.
    PropertyManagerRegistry::set_current(nullptr);
    LumoraPropertyHolder orphan("menu/play", true);
    EXPECT_EQ(orphan.value("id", "X"), "X");
}

TEST_F(LiveProperties, ALinkedHolderReadsTheNamedSet)
{
    put(*lang, "styles/bold", "color", "9; 8; 7");
    LumoraPropertyHolder holder("menu/play", false);
    // menu/play has no style property, so the default "styles/bold" names the set to link to.
    // Reads through the linked holder then see that set's color, whose green is 8.
    auto linked = holder.linked_holder("style", "styles/bold");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->set()->name(), "styles/bold");
    EXPECT_EQ(read_color_property(*linked, "color", Vorn::Color(0, 0, 0)).mGreen, 8);
}

TEST(PropertyTexts, ValueTextsReadAsThePropertyFileWritesThem)
{
    // A point is read as a number, one separator character and a number. In "10 20" the separator
    // takes the 2, which leaves 0 as the second number. With fewer than two numbers both
    // coordinates are 0, so "10" does not give {10, 0}; numbers after the second are ignored.
    const struct
    {
        const char* text;
        Point2<int> point;
    } points[] = {
        {"10; 20", {10, 20}}, {"10,20", {10, 20}}, {"10;20", {10, 20}}, {" 10 ; 20", {10, 20}},
        {"10 20", {10, 0}},  // the separator read takes the first digit
        {"10", {0, 0}},       {"", {0, 0}},         {"1;2;3", {1, 2}},
    };
    for (const auto& c : points)
        EXPECT_EQ(point_from_text(c.text), c.point) << c.text;

    // Three numbers are the minimum for a color: "255; 0" gives red 0, not 255. A missing fourth
    // number means an alpha of 255.
    const struct
    {
        const char* text;
        int red, alpha;
    } colors[] = {{"255; 0; 0", 255, 255}, {"255,0,0,128", 255, 128}, {"255; 0", 0, 255}, {"", 0, 255}};
    for (const auto& c : colors)
    {
        EXPECT_EQ(color_from_text(c.text).mRed, c.red) << c.text;
        EXPECT_EQ(color_from_text(c.text).mAlpha, c.alpha) << c.text;
    }

    EXPECT_EQ(point_text({-3, 4}), "-3; 4");
    EXPECT_EQ(dimensions_text({5, 6}), "5; 6");
    EXPECT_EQ(color_text(Vorn::Color(1, 2, 3, 4)), "1; 2; 3; 4");

    // A float point of an updater needs exactly two numbers.
    std::vector<Point2<float>> moved;
    // Stricter than point_from_text, which accepts "1;2;3": here "3" and "1; 2; 3" are both passed
    // over, so only the first and last texts reach the callback.
    vantr::properties::PropertyValueUpdater<Point2<float>&> float_point(
        [&moved](const Point2<float>& point) { moved.push_back(point); });
    for (const char* text : {"1.5; -2.25", "3", "1; 2; 3", "4,5"})
        float_point.update(text);
    EXPECT_EQ(moved, (std::vector<Point2<float>>{{1.5f, -2.25f}, {4.0f, 5.0f}}));

    float floats[3] = {};
    // Reading stops when the array is full, so the fourth number is left alone and the result is
    // 3.
    EXPECT_EQ(read_floats("1.5; -2.25; 3; 4", floats, 3), 3u);
    EXPECT_FLOAT_EQ(floats[1], -2.25f);
    int ints[4] = {};
    // Reading ends at the x, and the 4 behind it is not picked up: the result counts the leading
    // numbers only.
    EXPECT_EQ(read_ints("1;2;x;4", ints, 4), 2u);
}

TEST(PropertyManagerRegistry, ManagersAreOpenedOnTheirPropertyFilesAndFoundById)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.path() / "properties_en.xml",
                            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n\n<menu>\n  <play\n    position=\"5; 6\"\n"
                            "  />\n</menu>\n");
    PropertyManagerRegistry registry;
    // Adding a manager while no registry is current has no effect, so the same call is repeated
    // once one is set.
    add_property_manager(kLangPropertyManagerId, dir.file("properties_en.xml"));
    EXPECT_EQ(lang_property_manager(), nullptr) << "no current registry";

    PropertyManagerRegistry::set_current(&registry);
    add_property_manager(kLangPropertyManagerId, dir.file("properties_en.xml"));
    // A file that does not exist still gives a registered manager, which is why two are counted
    // below.
    add_property_manager(kCommonPropertyManagerId, dir.file("missing.xml"));
    ASSERT_NE(lang_property_manager(), nullptr);
    EXPECT_EQ(property_manager(false), lang_property_manager());
    EXPECT_EQ(property_manager(true), common_property_manager());
    // Values read from the file do not count as changes; otherwise a manager would ask to be saved
    // right after opening.
    EXPECT_FALSE(lang_property_manager()->modified());
    {
        LumoraPropertyHolder holder("menu/play", false);
        EXPECT_EQ(read_point_property(holder, "position", {0, 0}), (Point2<int>{5, 6}));
    }
    EXPECT_EQ(registry.managers().size(), 2u);
    remove_property_manager(kCommonPropertyManagerId);
    EXPECT_EQ(common_property_manager(), nullptr);
}
