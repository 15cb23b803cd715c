#include "framework/app/widgets/TextAreaWidget.h"

#include "StdWidgetTestKit.h"
#include "platform/window/KeyTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vorn;
using stdwidgettest::CellFont;
using stdwidgettest::Screen;

namespace {

// A 100 x 40 box of 8-pixel glyphs on 12-pixel lines: eleven glyphs a line,
// three lines show.
class TextAreaTest : public ::testing::Test
{
protected:
    void Show(TextAreaWidget& box)
    {
        CellFont font;
        box.SetFont(font);
        box.Resize(10, 10, 100, 40);
        screen.mManager.AddChild(&box);
        screen.mManager.SetFocus(&box);
        screen.mManager.PaintDirtyWidgets();
    }

    Screen screen;
};

} // namespace

TEST_F(TextAreaTest, TypedTextGoesToTheEndUpToItsLimitAndShowsItsEnd)
{
    TextAreaWidget box(true, true);
    box.mMaxLength = 20;
    Show(box);
    for (char16_t c : std::u16string(u"first\rsecond\x01\b"))
        screen.mManager.HandleKeyChar(c);
    EXPECT_EQ(box.mText, L"first\nsecon") << "Enter breaks the line, a control character is ignored";
    for (char16_t c : std::u16string(u"d line and more words"))
        screen.mManager.HandleKeyChar(c);
    EXPECT_EQ(box.mText, L"first\nsecond line an") << "cut at twenty characters";

    box.mMaxLength = 8191;
    for (char16_t c : std::u16string(u"\rthird\rfourth\rfifth"))
        screen.mManager.HandleKeyChar(c);
    screen.mManager.PaintDirtyWidgets();
    EXPECT_GT(box.MaxScroll(), 0);
    EXPECT_EQ(box.mScrollY, box.MaxScroll()) << "the typing shows";
    screen.mManager.RemoveChild(&box);
}

TEST_F(TextAreaTest, ReadOnlyTextScrollsWithinItsLength)
{
    TextAreaWidget box(false, true);
    box.mText = L"one\ntwo\nthree\nfour\nfive\nsix";
    Show(box);
    screen.mManager.HandleKeyChar(u'x');
    EXPECT_EQ(box.mText, L"one\ntwo\nthree\nfour\nfive\nsix") << "no typing";
    EXPECT_EQ(box.mScrollY, 0);

    box.KeyDown(platform::VK_DOWN);
    EXPECT_EQ(box.mScrollY, TextAreaWidget::kScrollStep);
    box.MouseWheel(-10);
    EXPECT_EQ(box.mScrollY, box.MaxScroll()) << "not past the last line";
    box.MouseWheel(3);
    box.KeyDown(platform::VK_UP);
    EXPECT_EQ(box.mScrollY, 0) << "not before the first";
    screen.mManager.RemoveChild(&box);
}
