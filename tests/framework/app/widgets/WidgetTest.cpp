/*
 * Checks the behaviour of the widget base class inside a real manager. Tests put probes into the
 * fixture's manager, then either call a widget directly or feed mouse and key input to the
 * manager, and compare dirty flags, hover and focus pointers, the shared log or drawn pixels. A
 * probe added later lies above the earlier ones, which the hover and redraw tests depend on. Dirty
 * flags and the log are cleared after the setup where a test must prove that one particular call
 * changed them.
 */
#include "framework/app/widgets/Widget.h"

#include "WidgetProbe.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vorn;
using widgettest::FakeApp;
using widgettest::MakeImage;
using widgettest::PixelAt;
using widgettest::Probe;

namespace {

// Every character 4 pixels wide; records each string handed to it.
class RecordingFont : public Font
{
public:
    struct Drawn
    {
        std::wstring text;
        int x;
        int y;
        int color;
    };
    std::vector<Drawn> mDrawn;

    RecordingFont()
    {
        mAscent = 6;
        mHeight = 8;
    }
    // A fixed width lets expected positions be worked out by hand: "abc" is 12 pixels wide.
    int StringWidth(const std::wstring& text) override { return 4 * static_cast<int>(text.size()); }
    int CharWidth(wchar_t) override { return 4; }
    // Entries keep the order of the calls, which is how a test can tell that a shadow was drawn
    // before its text.
    void DrawString(Graphics&, int x, int y, const std::wstring& text, const Color& color, const Rect&) override
    {
        mDrawn.push_back({text, x, y, color.ToInt()});
    }
    std::unique_ptr<Font> Clone() const override { return std::make_unique<RecordingFont>(*this); }
};

// Owns the probes, while the manager's list holds plain pointers to them. Members are destroyed in
// reverse order of declaration, so the probes must stay declared after the manager and the log
// they refer to.
class WidgetTest : public ::testing::Test
{
protected:
    FakeApp mApp;
    WidgetManager mManager{&mApp};
    std::vector<std::string> mLog;
    std::vector<std::unique_ptr<Probe>> mProbes;

    // Equal rectangles leave mouse positions unscaled: 5,5 given to the manager reaches a widget
    // at 0,0 as 5,5.
    WidgetTest() { mManager.SetMouseRects(IntRect(0, 0, 100, 100), IntRect(0, 0, 100, 100)); }
    ~WidgetTest() override { mProbes.clear(); }

    Probe& Add(const std::string& name, int x = 0, int y = 0, int width = 10, int height = 10)
    {
        mProbes.push_back(std::make_unique<Probe>(name, mLog, x, y, width, height));
        mManager.AddChild(mProbes.back().get());
        // Stays valid when more probes are added, because a growing vector moves the pointers and
        // not the probes.
        return *mProbes.back();
    }
    // Reaches the manager and its direct children only, which covers what Add creates. A widget
    // nested deeper would keep its flag.
    void ClearDirty()
    {
        mManager.mDirty = false;
        for (Widget* child : mManager.mWidgets)
            child->mDirty = false;
    }
};

} // namespace

TEST_F(WidgetTest, ColorTableGrowsWithOpaqueBlackAndReadsFallbacks)
{
    Probe& w = Add("w");
    const int triples[][3] = {{1, 2, 3}, {4, 5, 6}};
    w.SetColors(triples, 2);
    EXPECT_EQ(w.GetColor(1), Color(4, 5, 6, 255));

    const int quadruples[][4] = {{1, 2, 3, 4}};
    // The shorter table replaces the longer one instead of overwriting its start, so the size
    // drops from 2 to 1. Here the fourth number is the alpha; triples get 255.
    w.SetColors(quadruples, 1);
    ASSERT_EQ(w.mColors.size(), 1u);
    EXPECT_EQ(w.GetColor(0), Color(1, 2, 3, 4));

    w.SetColors(triples, 2);
    ClearDirty();
    // Index 5 in a table of two makes it grow to six entries, with 2, 3 and 4 filled in between.
    w.SetColor(5, Color(9, 9, 9, 9));
    ASSERT_EQ(w.mColors.size(), 6u);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(w.GetColor(i), Color(0, 0, 0, 255)) << i;
    EXPECT_EQ(w.GetColor(5), Color(9, 9, 9, 9));
    EXPECT_TRUE(w.mDirty);

    // With six entries, 6 is the first index past the end. Reading there or at -1 gives the
    // fallback and does not grow the table.
    EXPECT_EQ(w.GetColor(6), Color(0, 0, 0, 255));
    EXPECT_EQ(w.GetColor(6, Color(7, 7, 7, 7)), Color(7, 7, 7, 7));
    EXPECT_EQ(w.GetColor(-1, Color(7, 7, 7, 7)), Color(7, 7, 7, 7));
}

TEST_F(WidgetTest, ClickCodesDecodeToButtonAndClickCount)
{
    // The sign of the code picks button 0 or 1 and its size is the click count, except that 3
    // means button 2 clicked once. A release calls the short handler before the one with button
    // and count.
    Probe& w = Add("w");
    const struct
    {
        int code;
        const char* decoded;
    } cases[] = {
        {1, "b0 c1"}, {2, "b0 c2"}, {-1, "b1 c1"}, {-2, "b1 c2"}, {3, "b2 c1"},
    };
    for (const auto& c : cases) {
        mLog.clear();
        w.MouseDown(4, 5, c.code);
        w.MouseUp(6, 7, c.code);
        EXPECT_EQ(mLog, (std::vector<std::string>{"w down 4,5 " + std::string(c.decoded), "w up2 6,7",
                                                  "w up 6,7 " + std::string(c.decoded)}))
            << c.code;
    }
}

TEST_F(WidgetTest, VisibilityChangesMarkAndRefreshHoverOnlyWhenTheyChange)
{
    Probe& below = Add("below", 0, 0, 50, 50);
    Probe& w = Add("w", 10, 10, 10, 10);
    Probe& above = Add("above", 15, 15, 10, 10);
    // The position is set by hand, without a mouse event, so mOverWidget stays null until a
    // visibility change looks the widget up.
    mManager.mMouseIn = true;
    mManager.mLastMouseX = 12;
    mManager.mLastMouseY = 12;
    ClearDirty();

    w.SetVisible(true);
    EXPECT_FALSE(w.mDirty);
    EXPECT_FALSE(mManager.mDirty);
    EXPECT_EQ(mManager.mOverWidget, nullptr); // no hover refresh

    // The point 12,12 is inside w and below but outside above, which starts at 15. Hiding w
    // therefore hands the hover to below.
    w.SetVisible(false);
    EXPECT_TRUE(below.mDirty); // what lay beneath shows again
    EXPECT_EQ(mManager.mOverWidget, &below);
    ClearDirty();
    w.SetVisible(true);
    // Widget above overlaps w from 15 to 19 and has to be painted again over it; below lies
    // underneath and needs nothing.
    EXPECT_TRUE(above.mDirty);
    EXPECT_FALSE(below.mDirty);
    EXPECT_EQ(mManager.mOverWidget, &w);
}

TEST_F(WidgetTest, TabAndShiftTabFollowTheTabChain)
{
    Probe& a = Add("a");
    Probe& b = Add("b");
    a.mTabNext = &b;
    b.mTabPrev = &a;
    mManager.SetFocus(&a);

    mManager.HandleKeyDown(WidgetManager::KEY_TAB);
    EXPECT_EQ(mManager.mFocusWidget, &b);
    mManager.HandleKeyDown(WidgetManager::KEY_TAB); // no next: stays
    EXPECT_EQ(mManager.mFocusWidget, &b);
    // Shift is never released here, so both Tab presses that follow go backwards.
    mManager.HandleKeyDown(WidgetManager::KEY_SHIFT);
    mManager.HandleKeyDown(WidgetManager::KEY_TAB);
    EXPECT_EQ(mManager.mFocusWidget, &a);
    mManager.HandleKeyDown(WidgetManager::KEY_TAB); // no previous: stays
    EXPECT_EQ(mManager.mFocusWidget, &a);
    EXPECT_TRUE(a.mHasFocus);
    EXPECT_FALSE(b.mHasFocus);
}

TEST_F(WidgetTest, CenteredLineDrawsShadowFirstAndReturnsTheCoveredArea)
{
    Probe& w = Add("w", 0, 0, 40, 20);
    RecordingFont font;
    Graphics g;
    g.SetFont(&font);
    const Color color(10, 20, 30);
    const Color shadow(1, 2, 3);

    // The text is 12 wide, so it starts at (40 - 12) / 2 = 14, and its top is the baseline 12 less
    // the ascent 6. The shadow covers 16 to 28 across and 3 to 11 down, the text 14 to 26 and 6 to
    // 14; together that is 14,3 with size 14 by 11.
    EXPECT_EQ(w.DrawCenteredLine(g, 12, L"abc", color, shadow, Point(2, -3)), IntRect(14, 3, 14, 11));
    ASSERT_EQ(font.mDrawn.size(), 2u);
    EXPECT_EQ(font.mDrawn[0].x, 16);
    EXPECT_EQ(font.mDrawn[0].y, 9);
    EXPECT_EQ(font.mDrawn[0].color, shadow.ToInt());
    EXPECT_EQ(font.mDrawn[1].x, 14);
    EXPECT_EQ(font.mDrawn[1].y, 12);
    EXPECT_EQ(font.mDrawn[1].color, color.ToInt());

    EXPECT_EQ(w.DrawCenteredLine(g, 12, L"abc"), IntRect(14, 6, 12, 8));

    Graphics noFont;
    // Without a font the text counts as zero wide, which leaves an empty area at the middle, 40 /
    // 2 = 20, on the baseline.
    EXPECT_EQ(w.DrawCenteredLine(noFont, 12, L"abc"), IntRect(20, 12, 0, 0));
}

TEST_F(WidgetTest, TextHelpersTurnColorCodesOnOnlyForTheCall)
{
    Probe& w = Add("w");
    RecordingFont font;
    Graphics g;
    g.SetFont(&font);
    g.mColorCodes = false;
    // The colour code takes no room: only "a" and "b" are measured, 2 * 4 = 8.
    EXPECT_EQ(w.DrawText(g, L"a^FF0000xb", 0, 0, 0, -1, false, 0, -1), 8);
    EXPECT_FALSE(g.mColorCodes);
    // Two characters from index 1 are drawn, so the result is 8 and not the 16 of the whole
    // string.
    EXPECT_EQ(w.DrawText(g, L"abcd", 0, 0, 0, -1, false, 1, 2), 8);
    EXPECT_EQ(w.DrawWrappedText(g, IntRect(0, 0, 100, 0), L"a^FF0000xb", -1, -1), 8);
    EXPECT_FALSE(g.mColorCodes);
}

TEST_F(WidgetTest, CountDigits)
{
    Probe& w = Add("w");
    const struct
    {
        int n;
        int digits;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {999, 3}, {1000, 4}, {999999999, 9}, {2147483647, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(w.CountDigits(c.n), c.digits) << c.n;
}

TEST_F(WidgetTest, DigitStripNumberCutsEachDigitFromTheStrip)
{
    Probe& w = Add("w");
    // Digit d is two columns of colour 0xFF0000d0 + d.
    MemoryImage strip;
    std::vector<uint32_t> pixels(20 * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 20; ++x)
            pixels[static_cast<size_t>(y * 20 + x)] = 0xFF0000D0u + static_cast<uint32_t>(x / 2);
    strip.SetBits(pixels.data(), 20, 3, false);

    for (const int n : {507, 0}) {
        MemoryImage target;
        MakeImage(target, 12, 5, 0xFF000000);
        Graphics g(&target);
        // Each digit takes two columns plus a gap of one, so 507 starting at column 1 fills
        // columns 1-2, 4-5 and 7-8.
        w.DrawDigitStripNumber(g, n, 1, 1, strip, 1);
        if (n == 507) {
            const uint32_t expected[] = {0xFF000000, 0xFF0000D5, 0xFF0000D5, 0xFF000000, 0xFF0000D0, 0xFF0000D0,
                                         0xFF000000, 0xFF0000D7, 0xFF0000D7, 0xFF000000, 0xFF000000};
            for (int x = 0; x < 11; ++x)
                EXPECT_EQ(PixelAt(target, x, 2), expected[x]) << x;
            EXPECT_EQ(PixelAt(target, 1, 4), 0xFF000000u); // below the strip's height
        } else {
            // Zero is drawn as a single digit, not as nothing and not padded.
            EXPECT_EQ(PixelAt(target, 1, 1), 0xFF0000D0u);
            EXPECT_EQ(PixelAt(target, 2, 1), 0xFF0000D0u);
            EXPECT_EQ(PixelAt(target, 3, 1), 0xFF000000u);
        }
    }
}

TEST_F(WidgetTest, EnablingUnderTheRestingMouseHoversAtOnceAndDisablingForgets)
{
    Probe& w = Add("w", 0, 0, 20, 20);
    w.mWantsFocus = true;
    // The press gives w the hover, the pressed button and the focus at once, so that disabling it
    // has all three to undo.
    mManager.HandleMouseDown(5, 5, 1);
    ASSERT_EQ(mManager.mFocusWidget, &w);
    mLog.clear();

    w.SetDisabled(true);
    // The held button is released at the last mouse position before the focus goes, so the widget
    // is not left believing it is pressed.
    EXPECT_EQ(mLog, (std::vector<std::string>{"w leave", "w up2 5,5", "w up 5,5 b0 c1", "w lostfocus"}));
    EXPECT_EQ(mManager.mOverWidget, nullptr);
    EXPECT_EQ(mManager.mLastDownWidget, nullptr);
    mManager.HandleMouseUp(5, 5, 1);
    EXPECT_EQ(mManager.mOverWidget, nullptr); // disabled: over nothing

    mLog.clear();
    // No mouse event follows; the hover comes from the position the manager remembers, 5,5.
    w.SetDisabled(false);
    EXPECT_EQ(mManager.mOverWidget, &w);
    EXPECT_EQ(mLog, (std::vector<std::string>{"w enter", "w move 5,5"}));
}

TEST_F(WidgetTest, ResizeMarksTheOldAreaAndTheWidgetsOverTheNewOne)
{
    Probe& back = Add("back", 0, 0, 100, 100);
    Probe& w = Add("w", 0, 0, 10, 10);
    Probe& over = Add("over", 50, 50, 10, 10);
    ClearDirty();
    // The same rectangle again must not cause a redraw.
    w.Resize(0, 0, 10, 10);
    EXPECT_FALSE(w.mDirty);
    EXPECT_FALSE(mManager.mDirty);

    // The widget now covers 45 to 54 and so reaches under over, which starts at 50. The widget
    // back lies beneath both the old and the new place.
    w.Move(45, 45);
    EXPECT_EQ(w.GetRect(), IntRect(45, 45, 10, 10));
    EXPECT_TRUE(back.mDirty);
    EXPECT_TRUE(w.mDirty);
    EXPECT_TRUE(over.mDirty);
}

TEST_F(WidgetTest, HandCursorShowsWhileTheMouseIsOver)
{
    Probe& hand = Add("hand", 0, 0, 10, 10);
    hand.mHandCursor = true;
    Add("plain", 20, 0, 10, 10);
    mManager.HandleMouseMove(5, 5);
    // Going straight from one widget to the other must ask for the pointer once; a repeated
    // request would add an entry to the list.
    mManager.HandleMouseMove(25, 5);
    EXPECT_EQ(mApp.mCursors, (std::vector<int>{WidgetAppHooks::CURSOR_HAND, WidgetAppHooks::CURSOR_POINTER}));
}
