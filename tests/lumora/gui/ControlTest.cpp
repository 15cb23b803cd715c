// Controls: layout from the skin with live properties, geometry rules, the
// tree, and the framework's mouse calls.

#include "../StandardPropertyManagers.h"
#include "ScreenTestSupport.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "support/TempDir.h"
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <gtest/gtest.h>

using namespace vantr::lumora;
using vantr::math::Dimensions2;
using vantr::math::Point2;

namespace {

// The two entries differ in multi_instances: panel belongs to one control, which gets live
// properties, while item may be shared by several and gets none.
const char* const kSkin = R"(<?xml version="1.0" encoding="windows-1251"?>
<menu>
  <panel position="10;20" dimensions="300;200"/>
  <item position="1;2" dimensions="3;4" multi_instances="true"/>
</menu>
)";

class SkinControls : public testing::Test, protected lumoratest::StandardPropertyManagers
{
protected:
    testsupport::TempDir dir;

    SkinControls()
    {
        // The order matters: the file has to exist and the settings have to be made before
        // create_skin() uses them.
        testsupport::write_file(dir.path() / "skin.xml", kSkin);
        set_skin_file(dir.file("skin.xml"));
        set_language("en");
        set_text_file("");
        // The tests of this fixture need layout only, so the skin is made without a resource
        // manager.
        create_skin(nullptr);
    }
    // The skin is shared state outside the fixture, so it must not stay behind for the next test.
    // The destructor body runs before the members are destroyed, so the folder is still there at
    // this point.
    ~SkinControls() override { destroy_skin(); }
};

// Logs the slots the geometry setters call, and may refuse a move.
class GeometryLog : public Control
{
public:
    std::vector<std::string> calls;
    // Read on each move, so a test can switch it on halfway.
    bool refuse_moves = false;

    // The new position comes by reference and may be changed before it is applied. Writing the
    // present position back into it refuses the move.
    void on_position_changing(Point2<int>& position) override
    {
        calls.push_back("position_changing");
        if (refuse_moves)
            position = this->position();
    }
    void on_position_changed() override { calls.push_back("position_changed"); }
    void on_dimensions_changing(Dimensions2<int>&) override { calls.push_back("dimensions_changing"); }
    void on_dimensions_changed() override { calls.push_back("dimensions_changed"); }
    void on_left_press(int, int) override { calls.push_back("left_press"); }
    void on_left_double_press(int, int) override { calls.push_back("left_double_press"); }
    void on_right_release(int, int) override { calls.push_back("right_release"); }
};

} // namespace

TEST_F(SkinControls, AControlTakesItsPlaceFromTheSkinAndFollowsItsProperties)
{
    Control panel("menu/panel");
    EXPECT_EQ(panel.position(), (Point2<int>(10, 20)));
    EXPECT_EQ(panel.dimensions(), (Dimensions2<int>(300, 200)));
    // Only the property is edited here; the control is never called, so it has to follow by
    // itself. The space after the semicolon is accepted too.
    lang->find("menu/panel")->find_own("position")->set_value("40; 50");
    EXPECT_EQ(panel.position(), (Point2<int>(40, 50))) << "an edited property moves the control";
    lang->find("menu/panel")->find_own("dimensions")->set_value("60; 70");
    EXPECT_EQ(panel.dimensions(), (Dimensions2<int>(60, 70)));
}

TEST_F(SkinControls, ControlsSharingASkinPathGetNoProperties)
{
    Control item("menu/item");
    // The place is still read from the skin when the control is made; it merely has no property to
    // follow later.
    EXPECT_EQ(item.position(), (Point2<int>(1, 2)));
    EXPECT_EQ(item.dimensions(), (Dimensions2<int>(3, 4)));
    EXPECT_EQ(item.widget().property_holder, nullptr);
    // A control without a skin path has nothing to offer as properties either.
    Control plain;
    EXPECT_EQ(plain.widget().property_holder, nullptr);
}

TEST_F(SkinControls, AScreenWithoutBackgroundInTheSkinStillDrawsItsOwnPart)
{
    // Declared before the screen, which takes its system, and therefore destroyed after it.
    screentest::ScreenFixture fixture;
    class Drawing : public BasicScreen
    {
    public:
        Drawing(ScreenSystem& system) : BasicScreen(&system, "menu/panel") {}
        int draws = 0;
        void on_screen_control_draw(Vorn::Graphics*) override { ++draws; }
    } screen(fixture.system);
    Vorn::MemoryImage image;
    image.Create(400, 300);
    Vorn::Graphics g(&image);
    fixture.push(screen);
    // The skin has no background for this path, yet the hook still has to be called, and exactly
    // once.
    screen.control().draw_into(g, 0, 0);
    EXPECT_EQ(screen.draws, 1);
    EXPECT_EQ(screen.control().position(), (Point2<int>(10, 20)));
}

TEST(Control, SettingTheSameGeometryCallsNothingAndSizesAreClamped)
{
    GeometryLog control;
    control.set_position({0, 0});
    // The width of -5 becomes 0 before the comparison, so the request equals the present size of
    // (0, 0) and no slot is called.
    control.set_dimensions({-5, 0});
    EXPECT_TRUE(control.calls.empty());
    // Clamped to (0, 10), which differs from (0, 0) in height, so both slots run.
    control.set_dimensions({-5, 10});
    EXPECT_EQ(control.dimensions(), (Dimensions2<int>(0, 10)));
    control.refuse_moves = true;
    // The changing slot puts (0, 0) back, so the position is the same as before and
    // position_changed never comes.
    control.set_position({3, 3});
    EXPECT_EQ(control.position(), (Point2<int>(0, 0)));
    EXPECT_EQ(control.calls, (std::vector<std::string>{"dimensions_changing", "dimensions_changed",
                                                        "position_changing"}));
}

TEST(Control, HitTestTakesTheTopLeftEdgesOnly)
{
    Control parent;
    Control child;
    parent.set_position({100, 50});
    parent.add_control(child);
    child.set_position({10, 10});
    child.set_dimensions({20, 5});
    // The position of the child counts from its parent: 100 + 10 and 50 + 10.
    EXPECT_EQ(child.absolute_position(), (Point2<int>(110, 60)));
    EXPECT_TRUE(child.hit_test({110, 60}));
    // The last pixel inside is 110 + 20 - 1 = 129 across and 60 + 5 - 1 = 64 down. One further in
    // either direction misses.
    EXPECT_TRUE(child.hit_test({129, 64}));
    EXPECT_FALSE(child.hit_test({130, 60}));
    EXPECT_FALSE(child.hit_test({110, 65}));
}

TEST(Control, AddingAChildMovesItFromItsOldParent)
{
    Control first;
    Control second;
    Control child;
    first.add_control(child);
    // There is no removal from the first parent before this; adding has to do it, so that a
    // control never has two parents.
    second.add_control(child);
    EXPECT_EQ(child.parent(), &second);
    EXPECT_FALSE(first.widget().HasChild(&child.widget()));
    EXPECT_TRUE(second.widget().HasChild(&child.widget()));
    {
        // Lives in its own block, so it is destroyed while its parent still exists.
        Control temporary;
        second.add_control(temporary);
    }
    EXPECT_EQ(second.widget().mWidgets.size(), 1u) << "a destroyed child leaves its parent";

    // Kept on the heap so that it can be destroyed before its child, the reverse of the case
    // above.
    auto parent = std::make_unique<Control>();
    Control orphan;
    parent->add_control(orphan);
    parent.reset();
    EXPECT_EQ(orphan.parent(), nullptr) << "a child outliving its parent forgets it";
}

TEST(Control, TheWidgetsMouseCallsReachTheLeftAndRightSlotsOnly)
{
    // The third argument tells the buttons apart: 1 and 2 are a single and a double left press,
    // negative values belong to the right button, and 3 is the middle one, which reaches no slot.
    GeometryLog control;
    control.widget().MouseDown(1, 1, 1);  // left
    control.widget().MouseDown(1, 1, 2);  // left double
    control.widget().MouseDown(1, 1, 3);  // middle: nothing
    control.widget().MouseUp(1, 1, -1);   // right release
    control.widget().MouseUp(1, 1, 3);    // middle: nothing
    EXPECT_EQ(control.calls, (std::vector<std::string>{"left_press", "left_double_press", "right_release"}));
}

TEST(Control, DrawingAHiddenControlIntoAPictureDrawsNothing)
{
    screentest::ScreenFixture fixture;
    class Red : public Control
    {
    public:
        void draw(Vorn::Graphics* g) override
        {
            g->SetColor(Vorn::Color(255, 0, 0));
            g->FillRect(0, 0, 4, 4);
        }
    } red;
    red.set_dimensions({4, 4});
    // The control has no parent control here, so its widget is put straight into the manager.
    fixture.manager.AddChild(&red.widget());
    Vorn::MemoryImage image;
    image.Create(8, 8);
    // Starts from all zero pixels, so anything else found later was drawn by the control.
    image.Clear();
    Vorn::Graphics g(&image);
    // The offset moves the 4 by 4 square to 2 to 5 in both directions; index 2 * 8 + 2 is its
    // first pixel.
    red.draw_into(g, 2, 2);
    EXPECT_EQ(image.GetBits()[2 * 8 + 2] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(g.mTransX, 0.0f) << "the context is given back as it was";
    image.Clear();
    red.hide();
    // Unlike create_screen_image(), this call respects the hidden state.
    red.draw_into(g, 2, 2);
    // Compared without the mask: not even the alpha byte may have been touched.
    EXPECT_EQ(image.GetBits()[2 * 8 + 2], 0u);
    // Undoes the AddChild above while both sides still exist.
    fixture.manager.RemoveChild(&red.widget());
}
