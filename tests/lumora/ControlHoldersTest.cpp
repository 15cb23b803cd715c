// Holders bound to controls: a control follows its rectangle's properties,
// and a control's own holder shows its place to the developer tools.

#include "StandardPropertyManagers.h"

#include "lumora/ControlPropertyHolder.h"
#include "lumora/PropertyControlHolder.h"
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/gui/Control.h"

#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyManager.h"

#include <gtest/gtest.h>

using namespace vantr::lumora;
using vantr::math::Dimensions2;
using vantr::math::Point2;

namespace {

// Both tests read the stored text through property(), while the holders and controls are read
// through their own getters, so each value is checked from two sides.
class ControlHolders : public ::testing::Test, protected lumoratest::StandardPropertyManagers
{
protected:
    // Both lookups are dereferenced unchecked, so call this only after a holder for the set has
    // been built.
    vantr::properties::Property& property(const std::string& set, const std::string& name)
    {
        return *lang->find(set)->find_own(name);
    }
};

} // namespace

TEST_F(ControlHolders, AControlFollowsItsRectangleProperties)
{
    Control control;
    // The width of 0 is not taken over: the control comes out 50 wide, while the height 30 is kept
    // as given.
    PropertyControlHolder holder(control, "editor/panel", {3, 4}, {0, 30}, false);
    EXPECT_EQ(control.position(), (Point2<int>{3, 4}));
    EXPECT_EQ(control.dimensions(), (Dimensions2<int>{50, 30}));

    // The text is set on the property itself, with no call on the holder, and must still move the
    // control.
    property("editor/panel", "position").set_value("9; 10");
    EXPECT_EQ(control.position(), (Point2<int>{9, 10}));
    holder.set_dimensions({20, 21});
    EXPECT_EQ(control.dimensions(), (Dimensions2<int>{20, 21}));
    EXPECT_FALSE(holder.is_editable()) << "not on a screen";

    // Without a rectangle the control's own place is the default.
    Control other;
    // The place has to be set before the holder is built, because the constructor takes it as the
    // property's default; 5 and 6 come back as the text "5; 6".
    other.set_position({5, 6});
    PropertyControlHolder follows(other, "editor/other", false);
    EXPECT_EQ(property("editor/other", "position").value(), "5; 6");
}

TEST_F(ControlHolders, AControlsHolderKeepsItsPositionAsAProperty)
{
    Control control;
    control.set_position({7, 8});
    control.set_dimensions({30, 40});
    ControlPropertyHolder holder(control, "menu/play");
    EXPECT_EQ(holder.position(), (Point2<int>{7, 8}));
    EXPECT_EQ(property("menu/play", "position").value(), "7; 8");
    // Moving must leave the size alone, so the dimensions are still 30 by 40 afterwards.
    holder.set_position({1, 2});
    EXPECT_EQ(holder.position(), (Point2<int>{1, 2}));
    EXPECT_EQ(holder.dimensions(), (Dimensions2<int>{30, 40}));
    holder.set_dimensions({3, 4});
    EXPECT_EQ(property("menu/play", "dimensions").value(), "3; 4");
    EXPECT_EQ(holder.absolute_position(), control.absolute_position());
    EXPECT_FALSE(holder.is_editable());
}
