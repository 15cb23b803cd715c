// The updaters that carry an edited property into what shows it: a font or
// an image named by the skin's resource id, and a field of a button.

#include "SkinFixture.h"

#include "lumora/gui/BasicButton.h"
#include "lumora/gui/ButtonFieldUpdater.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/SkinResourceUpdater.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantr::lumora;
using vantr::math::Point2;

namespace {

// Provides one image, menu/logo, and the skin of one button, menu/b, next to the font and
// resources of the base fixture.
class PropertyUpdaters : public testing::Test, protected lumoratest::SkinFixture
{
protected:
    PropertyUpdaters()
    {
        image = resources.add_image("menu/logo", 3, 2, 0xFF102030u);
        make_skins(R"(<b position="10;20" dimensions="40;20"/>)");
    }

    Vorn::MemoryImage* image = nullptr;
};

} // namespace

TEST_F(PropertyUpdaters, AResourceIdGivesTheSkinsFontOrImageAndAnUnknownOneNothing)
{
    std::vector<Vorn::MemoryImage*> images;
    SkinResourceUpdater<Vorn::MemoryImage> image_updater([&images](Vorn::MemoryImage& found) { images.push_back(&found); });
    image_updater.update("menu/logo");
    // An unknown id does not call the function at all, so it never has to deal with a missing
    // image.
    image_updater.update("menu/none");
    EXPECT_EQ(images, std::vector<Vorn::MemoryImage*>{image});

    std::vector<Vorn::Font*> fonts;
    SkinResourceUpdater<Vorn::Font> font_updater([&fonts](Vorn::Font& found) { fonts.push_back(&found); });
    font_updater.update("font");
    // The id exists but names an image, so the font updater finds nothing under it.
    font_updater.update("menu/logo");
    EXPECT_EQ(fonts, std::vector<Vorn::Font*>{&font});
}

TEST_F(PropertyUpdaters, AButtonsFieldTakesAValueOfItsTypeAndTheButtonIsDrawnAgain)
{
    Control root;
    BasicButton button(root, "menu/b");
    Point2<int> offset{1, 2};
    Vorn::Color color(1, 2, 3);
    // The updater writes into offset itself, so the variable and the button must both outlive it.
    ButtonFieldUpdater<Point2<int>> offset_updater(offset, button);
    ButtonFieldUpdater<Vorn::Color> color_updater(color, button);

    // Cleared first, so that a mark left from building the button cannot pass for one made by an
    // updater.
    button.widget().mDirty = false;
    // A point needs two numbers and gets one; the colour below gets two, also too few. A refused
    // value must not cause a redraw either.
    offset_updater.update("7");
    color_updater.update("4; 5");
    EXPECT_EQ(offset, (Point2<int>{1, 2})) << "too few numbers change nothing";
    EXPECT_EQ(color.mRed, 1);
    EXPECT_FALSE(button.widget().mDirty);

    offset_updater.update("7; -8");
    EXPECT_EQ(offset, (Point2<int>{7, -8}));
    EXPECT_TRUE(button.widget().mDirty);
    // Cleared again, so the last check depends on the colour updater alone.
    button.widget().mDirty = false;
    color_updater.update("4; 5; 6; 7");
    EXPECT_EQ(color.mGreen, 5);
    EXPECT_EQ(color.mAlpha, 7);
    EXPECT_TRUE(button.widget().mDirty);
}
