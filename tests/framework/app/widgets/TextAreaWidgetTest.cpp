#include "framework/app/widgets/TextAreaWidget.h"

#include "StdWidgetTestKit.h"
#include "framework/app/widgets/ScrollbarWidget.h"
#include "platform/window/KeyTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Vorn;
using stdwidgettest::CellFont;
using stdwidgettest::Screen;

namespace {

// A box of 8-pixel glyphs on 12-pixel lines at (10, 10): 100 wide, eleven
// glyphs a line (nine beside a scroll bar); `height` 40 shows two whole
// lines, 64 four.
class TextAreaTest : public ::testing::Test
{
public:
    void Show(TextAreaWidget& box, int height = 40)
    {
        CellFont font;
        box.SetFont(font);
        box.Resize(10, 10, 100, height);
        screen.mManager.AddChild(&box);
        screen.mManager.SetFocus(&box);
        screen.mManager.PaintDirtyWidgets();
    }
    void Press(int key)
    {
        screen.mManager.HandleKeyDown(key);
        screen.mManager.HandleKeyUp(key);
    }
    void PressWithControl(int key)
    {
        screen.mManager.HandleKeyDown(platform::VK_CONTROL);
        Press(key);
        screen.mManager.HandleKeyUp(platform::VK_CONTROL);
    }

    Screen screen;
};

// Ten short lines, four of which show: the last top line is the sixth.
const std::wstring kTenLines = L"l0\nl1\nl22\nl333\nl4\nl55\nl6\nl7777\nProduct:\nVersion:";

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
    EXPECT_GT(box.LastTopLine(), 0);
    EXPECT_EQ(box.mTopLine, box.LastTopLine()) << "the typing shows";
    PressWithControl(platform::VK_HOME);
    screen.mManager.PaintDirtyWidgets();
    EXPECT_EQ(box.mTopLine, 0) << "what was typed can be read back";
    screen.mManager.RemoveChild(&box);
}

// A read-only box scrolls a whole line at a time by the keys and the wheel,
// as the system's edit does, never before its first line nor past the
// place where its last line shows at the bottom; its scroll bar follows.
TEST_F(TextAreaTest, ReadOnlyTextScrollsByItsKeysAndWheelWithinItsLines)
{
    TextAreaWidget box(false, true, true);
    box.mText = kTenLines;
    Show(box, 64);
    ASSERT_EQ(box.LineCount(), 10);
    ASSERT_EQ(box.PageLines(), 4);
    ASSERT_EQ(box.LastTopLine(), 6);
    screen.mManager.HandleKeyChar(u'x');
    EXPECT_EQ(box.mText, kTenLines) << "no typing";

    const struct
    {
        const char* what;
        int from;
        std::function<void(TextAreaTest&)> act;
        int to;
    } steps[] = {
        {"Down", 0, [](TextAreaTest& t) { t.Press(platform::VK_DOWN); }, 1},
        {"Up", 1, [](TextAreaTest& t) { t.Press(platform::VK_UP); }, 0},
        {"Up at the top", 0, [](TextAreaTest& t) { t.Press(platform::VK_UP); }, 0},
        {"Page Down", 1, [](TextAreaTest& t) { t.Press(platform::VK_NEXT); }, 5},
        {"Page Down near the end", 5, [](TextAreaTest& t) { t.Press(platform::VK_NEXT); }, 6},
        {"Page Up", 6, [](TextAreaTest& t) { t.Press(platform::VK_PRIOR); }, 2},
        {"Ctrl+End", 0, [](TextAreaTest& t) { t.PressWithControl(platform::VK_END); }, 6},
        {"Ctrl+Home", 6, [](TextAreaTest& t) { t.PressWithControl(platform::VK_HOME); }, 0},
        {"End alone", 0, [](TextAreaTest& t) { t.Press(platform::VK_END); }, 0},
        {"wheel down a notch", 0, [](TextAreaTest& t) { t.screen.mManager.HandleMouseWheel(-1); }, 3},
        {"wheel up a notch", 4, [](TextAreaTest& t) { t.screen.mManager.HandleMouseWheel(1); }, 1},
        {"wheel far down", 0, [](TextAreaTest& t) { t.screen.mManager.HandleMouseWheel(-10); }, 6},
    };
    for (const auto& step : steps) {
        box.ScrollTo(step.from);
        step.act(*this);
        EXPECT_EQ(box.mTopLine, step.to) << step.what;
        EXPECT_EQ(box.mScrollbar->mValue, step.to) << step.what;
    }
    screen.mManager.RemoveChild(&box);
}

// The bar's arrows step a line, its track a page, its thumb drags the text.
TEST_F(TextAreaTest, TheScrollBarScrollsTheText)
{
    TextAreaWidget box(false, true, true);
    box.mText = kTenLines;
    Show(box, 64);
    // The bar lies inside the border at the right: x 93 to 108 on the screen,
    // its arrows the top and bottom 16 pixels of y 11 to 72.
    screen.Click(100, 65);
    EXPECT_EQ(box.mTopLine, 1) << "the down arrow";
    screen.Click(100, 18);
    EXPECT_EQ(box.mTopLine, 0) << "the up arrow";
    screen.Click(100, 50);
    EXPECT_EQ(box.mTopLine, 4) << "the track below the thumb";
    screen.mManager.HandleMouseMove(100, 44);
    screen.mManager.HandleMouseDown(100, 44, 1);
    screen.mManager.HandleMouseDrag(100, 10);
    screen.mManager.HandleMouseUp(100, 10, 1);
    EXPECT_EQ(box.mTopLine, 0) << "the thumb dragged to the top";
    screen.mManager.RemoveChild(&box);
}

// Scrolled to its end the box shows its last lines at its top, as a box of
// those lines alone shows them: "Product:" and "Version:" at the bottom.
TEST_F(TextAreaTest, AtItsEndTheBoxShowsItsLastLines)
{
    TextAreaWidget box(false, true, true);
    box.mText = kTenLines;
    Show(box, 64);
    PressWithControl(platform::VK_END);
    screen.mManager.PaintDirtyWidgets();
    Screen alone;
    TextAreaWidget last(false, true, true);
    last.mText = L"l6\nl7777\nProduct:\nVersion:";
    CellFont font;
    last.SetFont(font);
    last.Resize(10, 10, 100, 64);
    alone.mManager.AddChild(&last);
    alone.mManager.PaintDirtyWidgets();
    for (int y = 10 + TextAreaWidget::kMargin; y < 74 - TextAreaWidget::kMargin; ++y)
        for (int x = 10 + TextAreaWidget::kMargin; x < 110 - TextAreaWidget::kMargin - TextAreaWidget::kScrollbarWidth; ++x)
            ASSERT_EQ(screen.Pixel(x, y), alone.Pixel(x, y)) << x << ", " << y;
    EXPECT_EQ(screen.Pixel(10 + TextAreaWidget::kMargin, 10 + TextAreaWidget::kMargin + 3 * 12 + 3), 0u)
        << "the glyphs of the last line, in black";
    alone.mManager.RemoveChild(&last);
    screen.mManager.RemoveChild(&box);
}
