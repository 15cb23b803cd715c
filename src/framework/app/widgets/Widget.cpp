/*
 * Supplies the default behaviour of a widget on top of the container tree: state changes, input,
 * and drawing of text and numbers. A state change stores the new value, marks the affected area
 * dirty through the parent chain and, where it can alter what lies under the mouse, calls on the
 * manager to look again. Many input operations are empty and exist to be overridden; Tab handling
 * and click decoding do real work. Leaving the manager runs from the deepest descendants upwards
 * and needs the parent link intact, because dirty marking climbs through it.
 */
#include "framework/app/widgets/Widget.h"

#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Vorn {

namespace {

struct DecodedClick
{
    int button;
    int clickCount;
};

// The code 3 is tested before the sign, so a left click never comes out with a count of 3. For
// example, 2 gives the left button with count 2, -2 the right button with count 2, and 3 the
// middle button with count 1.
DecodedClick DecodeClick(int clickCode)
{
    if (clickCode == 3)
        return {Widget::BUTTON_MIDDLE, 1};
    if (clickCode < 0) // the most negative code has no positive count: take the largest
        return {Widget::BUTTON_RIGHT, clickCode == INT_MIN ? INT_MAX : -clickCode};
    return {Widget::BUTTON_LEFT, clickCode};
}

} // namespace

Widget::Widget() = default;

Widget::~Widget()
{
    // RemoveChild also takes the subtree away from the manager. The children stay in mWidgets
    // until the base destructor clears their mParent. Overrides in derived classes no longer run
    // here, since their part of the object is already destroyed.
    if (mParent != nullptr)
        mParent->RemoveChild(this);
}

void Widget::ZOrderChanged() {}

void Widget::SetVisible(bool visible)
{
    if (visible == mVisible)
        return;
    mVisible = visible;
    if (visible)
        MarkDirty();
    else
        MarkDirtyDeep(); // what lay beneath shows again
    // The mouse may now be over a different widget although it has not moved.
    if (mWidgetManager != nullptr)
        mWidgetManager->RefreshMouseOver();
}

void Widget::SetColors(const int (*colors)[4], int count)
{
    // Emptied first, so that a shorter table leaves no entries of the old one behind.
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], colors[i][3]));
    MarkDirty();
}

void Widget::SetColors(const int (*colors)[3], int count)
{
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], 255));
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color)
{
    if (index < 0)
        return;
    // Setting index 4 in a table of two entries grows it to five; entries 2 and 3 become opaque
    // black.
    if (static_cast<size_t>(index) >= mColors.size())
        mColors.resize(static_cast<size_t>(index) + 1, Color(0, 0, 0, 255));
    mColors[static_cast<size_t>(index)] = color;
    MarkDirty();
}

Color Widget::GetColor(int index, const Color& fallback)
{
    if (index < 0 || static_cast<size_t>(index) >= mColors.size())
        return fallback;
    return mColors[static_cast<size_t>(index)];
}

Color Widget::GetColor(int index)
{
    return GetColor(index, Color(0, 0, 0, 255));
}

void Widget::SetDisabled(bool disabled)
{
    if (disabled == mDisabled)
        return;
    // Stored before the manager is called, so that callbacks it triggers already see the new
    // state.
    mDisabled = disabled;
    if (disabled && mWidgetManager != nullptr)
        mWidgetManager->ForgetWidget(this);
    MarkDirty();
    if (!disabled && mWidgetManager != nullptr &&
        Contains(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY))
        mWidgetManager->TrackMouse(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);
}

void Widget::SetHandCursor(bool hand)
{
    if (mWidgetManager != nullptr && mWidgetManager->mApp != nullptr)
        mWidgetManager->mApp->SelectCursor(hand ? WidgetAppHooks::CURSOR_HAND : WidgetAppHooks::CURSOR_POINTER);
}

void Widget::Resize(const IntRect& rect)
{
    Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Widget::Resize(int x, int y, int width, int height)
{
    if (x == mX && y == mY && width == mWidth && height == mHeight)
        return;
    // Marking reads the current rectangle, so it has to happen before the fields change.
    MarkDirtyDeep(); // the old area
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    // Marking the old area left the widget dirty, which would stop the
    // widgets over its new area from being marked with it.
    mDirty = false;
    MarkDirty();
    if (mWidgetManager != nullptr)
        mWidgetManager->RefreshMouseOver();
}

void Widget::Move(int x, int y)
{
    // Goes through the virtual Resize, so an override of that also sees plain moves.
    Resize(x, y, mWidth, mHeight);
}

bool Widget::TakesFocus()
{
    return mWantsFocus;
}

void Widget::DrawOnTop(Graphics& g, int)
{
    DrawOnTop(g);
}

void Widget::DrawOnTop(Graphics&) {}

void Widget::GotFocus()
{
    mHasFocus = true;
}

void Widget::LostFocus()
{
    mHasFocus = false;
}

void Widget::KeyChar(char16_t) {}

void Widget::KeyDown(int keyCode)
{
    if (keyCode != WidgetManager::KEY_TAB || mWidgetManager == nullptr)
        return;
    // With Shift held and no mTabPrev the focus stays where it is; mTabNext is not tried instead.
    if (mWidgetManager->IsKeyDown(WidgetManager::KEY_SHIFT)) {
        if (mTabPrev != nullptr)
            mWidgetManager->SetFocus(mTabPrev);
    } else if (mTabNext != nullptr) {
        mWidgetManager->SetFocus(mTabNext);
    }
}

void Widget::KeyUp(int) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int, int) {}

void Widget::MouseDown(int, int, int, int) {}

void Widget::MouseDown(int x, int y, int clickCode)
{
    const DecodedClick click = DecodeClick(clickCode);
    MouseDown(x, y, click.button, click.clickCount);
}

void Widget::MouseUp(int, int, int, int) {}

void Widget::MouseUp(int x, int y, int clickCode)
{
    MouseUp(x, y);
    const DecodedClick click = DecodeClick(clickCode);
    MouseUp(x, y, click.button, click.clickCount);
}

void Widget::MouseUp(int, int) {}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

bool Widget::AcceptsPoint(int, int)
{
    return true;
}

IntRect Widget::DrawCenteredLine(Graphics& g, int y, const std::wstring& text, const Color& color,
                                 const Color& shadowColor, const Point& shadowOffset)
{
    Font* font = g.GetFont();
    const int width = font != nullptr ? font->StringWidth(text) : 0;
    // A text 80 wide in a widget 200 wide starts at 60. A text wider than the widget gives a
    // negative x and sticks out on both sides.
    const int x = (mWidth - width) / 2;
    g.SetColor(shadowColor);
    g.DrawString(text, x + shadowOffset.mX, y + shadowOffset.mY);
    g.SetColor(color);
    g.DrawString(text, x, y);
    const int ascent = font != nullptr ? font->Ascent() : 0;
    const int height = font != nullptr ? font->Height() : 0;
    // A negative shadow offset moves the corner, and either sign enlarges the size. With x 60, y
    // 50, width 80, ascent 10, height 14 and offset (2, -1) the result is (60, 39, 82, 15).
    return IntRect(x + std::min(shadowOffset.mX, 0), y - ascent + std::min(shadowOffset.mY, 0),
                   width + std::abs(shadowOffset.mX), height + std::abs(shadowOffset.mY));
}

IntRect Widget::DrawCenteredLine(Graphics& g, int y, const std::wstring& text)
{
    Font* font = g.GetFont();
    const int width = font != nullptr ? font->StringWidth(text) : 0;
    const int x = (mWidth - width) / 2;
    g.DrawString(text, x, y);
    const int ascent = font != nullptr ? font->Ascent() : 0;
    const int height = font != nullptr ? font->Height() : 0;
    return IntRect(x, y - ascent, width, height);
}

int Widget::DrawText(Graphics& g, const std::wstring& text, int x, int y, int width, int justification, bool draw,
                     int offset, int length)
{
    // The context belongs to the caller, so its own setting is put back after the call.
    const bool colorCodes = g.mColorCodes;
    g.mColorCodes = true;
    const int result = g.DrawColorCodedString(text, x, y, width, justification, draw, offset, length, -1);
    g.mColorCodes = colorCodes;
    return result;
}

int Widget::DrawWrappedText(Graphics& g, const IntRect& rect, const std::wstring& text, int lineSpacing,
                            int justification)
{
    const bool colorCodes = g.mColorCodes;
    g.mColorCodes = true;
    const int result = g.DrawWrappedText(Rect(rect.mX, rect.mY, rect.mWidth, rect.mHeight), text, lineSpacing,
                                         justification, nullptr, -1, nullptr);
    g.mColorCodes = colorCodes;
    return result;
}

int Widget::GetWrappedTextHeight(Graphics& g, int width, const std::wstring& text, int lineSpacing)
{
    return g.WrappedTextHeight(width, text, lineSpacing, nullptr);
}

int Widget::CountDigits(int n)
{
    int digits = 1;
    // The 64-bit power can pass the largest int: for 2147483647 it reaches 10000000000 and the
    // loop ends with 10 digits. A 32-bit power would overflow first.
    for (int64_t power = 10; power <= n; power *= 10)
        ++digits;
    return digits;
}

void Widget::DrawDigitStripNumber(Graphics& g, int n, int x, int y, Image& strip, int spacing)
{
    const int digitWidth = strip.GetWidth() / 10;
    const int digits = CountDigits(n);
    // The divisor starts at the highest digit's place value. For 407 it is 100, and the loop below
    // takes 4, 0 and 7 from left to right.
    int divisor = 1;
    for (int i = 1; i < digits; ++i)
        divisor *= 10;
    for (int i = 0; i < digits; ++i, divisor /= 10) {
        const int value = n / divisor % 10;
        const int digitX = x + i * (digitWidth + spacing);
        // Each digit gets its own context, because clip rectangles only intersect: on a shared one
        // the second digit would be clipped to the first one's cell.
        const std::unique_ptr<Graphics> digitG = g.Create();
        digitG->IntersectClipRect(digitX, y, digitWidth, strip.GetHeight());
        // The whole strip is shifted left until the wanted digit lies in the clip. With digits 12
        // wide, a 7 draws the strip 84 to the left of digitX.
        digitG->DrawImage(strip, digitX - value * digitWidth, y);
    }
}

bool Widget::Contains(int px, int py)
{
    // The right and bottom edges are outside: mX 10 with width 5 covers 10 to 14, and an empty
    // rectangle contains nothing.
    return px >= mX && px < mX + mWidth && py >= mY && py < mY + mHeight;
}

IntRect Widget::GetInnerRect()
{
    return IntRect(mX + mInsets.mLeft, mY + mInsets.mTop, mWidth - mInsets.mLeft - mInsets.mRight,
                   mHeight - mInsets.mTop - mInsets.mBottom);
}

void Widget::LeaveManager()
{
    WidgetManager* manager = mWidgetManager;
    if (manager == nullptr)
        return;
    // A copy, since callbacks run while a child leaves may change mWidgets.
    const std::vector<Widget*> children(mWidgets.begin(), mWidgets.end());
    for (Widget* child : children)
        child->LeaveManager();
    // mWidgetManager stays set through these calls and is cleared last, so callbacks can still
    // reach the manager.
    manager->ForgetWidget(this);
    manager->DropLeavingReferences(this);
    DetachedFromManager(manager);
    // This climbs through mParent to the root, so RemoveChild clears that link only afterwards.
    // The widget itself is left marked dirty.
    MarkChildDirtyDeep(this);
    mWidgetManager = nullptr;
}

} // namespace Vorn
