// The edit box and the slidebar: skin set-up, change reports once per
// update, and the slider's percent reports.

#include "SkinResources.h"

#include "framework/app/widgets/SliderListener.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/EditBox.h"
#include "lumora/gui/Slidebar.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::lumora;

namespace {

// Each entry leaves something out on purpose: name_edit has no border colour, and no thumb image
// is registered for nothumb.
const char* const kSkin = R"(
  <name_edit position="10;20" dimensions="200;30">
    <background color="9;8;7"/>
    <text color="1;2;3"/>
    <hilite color="4;5;6;128"/>
  </name_edit>
  <framed_edit position="0;0" dimensions="50;10">
    <background color="9;8;7"/>
    <border color="6;6;6"/>
  </framed_edit>
  <volume position="5;6" dimensions="100;20"/>
  <nothumb position="5;6" dimensions="100;20"/>
)";

class SkinnedInput : public testing::Test, protected lumoratest::SkinnedWidgets
{
protected:
    SkinnedInput() : SkinnedWidgets(kSkin) {}
};

// Stands for a colour that is not drawn, either because the skin names none or because an image
// takes its place.
const Vorn::Color kTransparent(0, 0, 0, 0);

} // namespace

TEST_F(SkinnedInput, AnEditBoxTakesItsPlaceFontAndColoursFromTheSkin)
{
    // Registered before the box is made, because the box takes its font in the constructor.
    Vorn::Font* font = resources.add_font("menu/name_edit/font");
    EditBox box(manager, "menu/name_edit");
    // Making the box is enough to attach it to the manager; the tests never add it themselves.
    EXPECT_TRUE(manager.HasChild(&box));
    EXPECT_EQ(box.GetRect(), Vorn::IntRect(10, 20, 200, 30));
    ASSERT_NE(box.mFont, nullptr);
    EXPECT_NE(box.mFont.get(), font) << "the box owns a copy of the skin's font";
    EXPECT_EQ(box.GetColor(EditBox::COLOR_BKG), Vorn::Color(9, 8, 7));
    EXPECT_EQ(box.GetColor(EditBox::COLOR_OUTLINE), kTransparent) << "no border colour in the skin";
    EXPECT_EQ(box.GetColor(EditBox::COLOR_TEXT), Vorn::Color(1, 2, 3));
    EXPECT_EQ(box.GetColor(EditBox::COLOR_HILITE), Vorn::Color(4, 5, 6, 128));
    // The copied font measures 8 pixels a character, the width the maximum-width test below builds
    // on.
    EXPECT_EQ(box.mFont->StringWidth(L"ab"), 16);
}

TEST_F(SkinnedInput, ABackgroundImageReplacesTheFillAndBorderColours)
{
    // The image sits at the path of the box itself. The skin has both colours for this entry, so
    // transparent results can only come from the image.
    resources.add_image("menu/framed_edit", 50, 10);
    EditBox box(manager, "menu/framed_edit");
    EXPECT_EQ(box.GetColor(EditBox::COLOR_BKG), kTransparent);
    EXPECT_EQ(box.GetColor(EditBox::COLOR_OUTLINE), kTransparent);
    EXPECT_EQ(box.mFont, nullptr) << "no font resource: the framework's default";
    {
        // This path has neither position nor dimensions, which gives an empty rectangle and no
        // failure.
        EditBox plain(manager, "menu/framed_edit/border");
        EXPECT_EQ(plain.GetRect(), Vorn::IntRect(0, 0, 0, 0));
    }
    EXPECT_TRUE(manager.HasChild(&box));
    EXPECT_EQ(manager.mWidgets.size(), 1u) << "a destroyed box leaves its parent";
}

TEST_F(SkinnedInput, AnEditBoxReportsAChangedTextOnceAtTheNextUpdate)
{
    EditBox box(manager, "menu/name_edit");
    int changes = 0;
    box.set_callback([&] { ++changes; });
    steps(1);
    EXPECT_EQ(changes, 0) << "an empty text at the start is no change";

    box.set_focus();
    // The range over a string literal includes its closing zero, which must not be sent as a typed
    // character.
    for (char16_t c : u"abc")
        if (c != 0)
            manager.HandleKeyChar(c);
    EXPECT_EQ(box.text(), L"abc");
    EXPECT_EQ(changes, 0) << "reported at the update, not while typing";
    // Changes are found by comparing at the update, so several keys between two updates give a
    // single report.
    steps(1);
    EXPECT_EQ(changes, 1) << "three characters between two updates are one change";

    box.set_text(L"abc");
    // Enter arrives as a key press and as a character, and neither of them may end up in the text
    // or count as a change.
    manager.HandleKeyDown(EditBox::KEY_ENTER);
    manager.HandleKeyChar(u'\r');
    steps(2);
    EXPECT_EQ(changes, 1) << "the same text again and Enter report nothing";

    // A text set by the program is reported like a typed one, which differs from set_value() of
    // the slidebar.
    box.set_text(L"xyz");
    steps(1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.mFirstVisible, 0);
}

TEST_F(SkinnedInput, AMaximumWidthDropsCharactersFromTheEnd)
{
    // The width is measured with this font: ab takes 16 of the 20 pixels, abc would take 24, so
    // the c is dropped.
    resources.add_font("menu/name_edit/font");
    EditBox box(manager, "menu/name_edit");
    box.set_max_width(20);
    box.set_focus();
    for (char16_t c : {u'a', u'b', u'c'})
        manager.HandleKeyChar(c);
    EXPECT_EQ(box.text(), L"ab");
}

TEST_F(SkinnedInput, ADerivedEditBoxDecidesWhichCharactersItTakes)
{
    class Letters : public EditBox
    {
    public:
        using EditBox::EditBox;
        // Asked for each typed character; returning false drops just that one, and the typing goes
        // on after it.
        bool allow_char(char16_t c) override { return c < u'0' || c > u'9'; }
    };
    Letters box(manager, "menu/name_edit");
    box.set_focus();
    for (char16_t c : {u'a', u'1', u'b'})
        manager.HandleKeyChar(c);
    EXPECT_EQ(box.text(), L"ab");
}

TEST_F(SkinnedInput, ASlidebarReportsWholePercentsOfTheUsersMovesOnly)
{
    // Has to be registered first, because a slidebar without a thumb image cannot be made.
    Vorn::MemoryImage* thumb = resources.add_image("menu/volume/thumb", 10, 20);
    Slidebar slider(manager, "menu/volume");
    EXPECT_TRUE(manager.HasChild(&slider));
    EXPECT_EQ(slider.GetRect(), Vorn::IntRect(5, 6, 100, 20));
    // The slider uses the image of the resources directly, whereas the edit box copies its font.
    // The track image is optional and stays null here.
    EXPECT_EQ(slider.mThumbImage, thumb);
    EXPECT_EQ(slider.mTrackImage, nullptr);

    std::vector<int> reports;
    slider.set_callback([&](int percent) { reports.push_back(percent); });
    // Takes percents and stores a fraction, clamped at both ends: 150 gives 1.0, -5 gives 0.0 and
    // 40 gives 0.4.
    slider.set_value(150);
    EXPECT_EQ(slider.mValue, 1.0);
    slider.set_value(-5);
    EXPECT_EQ(slider.mValue, 0.0);
    slider.set_value(40);
    EXPECT_DOUBLE_EQ(slider.mValue, 0.4);
    EXPECT_TRUE(reports.empty()) << "set_value is not the user's move";

    // Calls the listener directly, in place of a dragged thumb. 0.999 is 99.9 percent and is cut,
    // not rounded, to 99.
    slider.mListener->SliderValueChanged(slider.mId, 0.999);
    EXPECT_EQ(reports, std::vector<int>{99});

    Vorn::SliderListener* listener = slider.mListener;
    const int id = slider.mId;
    {
        Slidebar other(manager, "menu/volume");
        EXPECT_GT(other.mId, id) << "ids only grow";
        // The other slider has the highest id so far, so one more belongs to nobody, and the call
        // has to pass without a report or a failure.
        listener->SliderValueChanged(other.mId + 1, 0.5);
    }
    EXPECT_EQ(reports.size(), 1u) << "an id no slidebar holds reaches none";
}

TEST_F(SkinnedInput, ASlidebarWithoutAThumbImageFailsAndLeavesNothingBehind)
{
    // Caught by hand so that the message can be compared as well as the type; it names the full
    // path of the missing image.
    try
    {
        Slidebar slider(manager, "menu/nothumb");
        ADD_FAILURE() << "made without a thumb";
    }
    catch (const std::runtime_error& failure)
    {
        EXPECT_STREQ(failure.what(), "Image resource not found: menu/nothumb/thumb");
    }
    // The constructor failed, so no destructor of the slidebar runs; the manager still must not
    // hold a pointer to it.
    EXPECT_TRUE(manager.mWidgets.empty());
}
