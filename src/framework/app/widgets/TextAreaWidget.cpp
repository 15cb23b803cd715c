/*
 * Wraps, scrolls and draws a text box, and edits its text at the end. The current position is
 * mTopLine, a whole line number. Keys, wheel and typing go through ScrollTo, which clamps the line
 * and, when there is a scroll bar, sends it through the bar and back by ScrollMoved. Line and page
 * counts are worked out from the text, font and size whenever needed, so Draw brings the position
 * and the bar up to date before painting.
 */
#include "framework/app/widgets/TextAreaWidget.h"

#include "framework/app/widgets/ScrollbarWidget.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "platform/window/KeyTable.h"

#include <algorithm>

namespace Vorn {

namespace {

const Color kReadOnlyBackground(212, 208, 200);
const Color kEditableBackground(255, 255, 255);
const Color kTextColor(0, 0, 0);
const Color kBorderColor(128, 128, 128);

} // namespace

TextAreaWidget::TextAreaWidget(bool editable, bool border, bool scrollbar) : mEditable(editable), mBorder(border)
{
    // A box that scrolls takes the keys that scroll it.
    mWantsFocus = editable || scrollbar;
    if (scrollbar) {
        mScrollbar = std::make_unique<ScrollbarWidget>(0, this);
        AddChild(mScrollbar.get());
    }
}

// The base class must not keep a pointer to the bar once the unique_ptr member has deleted it, so
// the child is removed first.
TextAreaWidget::~TextAreaWidget()
{
    if (mScrollbar)
        RemoveChild(mScrollbar.get());
}

void TextAreaWidget::SetFont(Font& font)
{
    mFont = font.Clone();
}

int TextAreaWidget::TextWidth() const
{
    return mWidth - 2 * kMargin - (mScrollbar ? kScrollbarWidth : 0);
}

// Wraps and measures the whole text on each call, so the cost grows with the text.
int TextAreaWidget::LineCount() const
{
    if (mFont == nullptr || mText.empty())
        return 0;
    Graphics measure;
    measure.SetFont(mFont.get());
    const int height = measure.WrappedTextHeight(TextWidth(), mText);
    // The height is the first line's ascent, a line spacing for each further
    // line, and the last one's descent.
    const int spacing = std::max(mFont->LineSpacing(), 1);
    // With ascent 12, padding 2, descent 3 and spacing 15, three lines measure 43, and (43 - 12 +
    // 2 - 3) / 15 + 1 = 3.
    return (height - mFont->Ascent() + mFont->AscentPadding() - mFont->Descent()) / spacing + 1;
}

int TextAreaWidget::PageLines() const
{
    const int spacing = mFont != nullptr ? std::max(mFont->LineSpacing(), 1) : 1;
    // Only whole lines count: a height of 100 leaves 94 inside the margins, which is 6 lines at
    // spacing 15. The minimum of 1 keeps Page Up and Page Down moving in a tiny box.
    return std::max((mHeight - 2 * kMargin) / spacing, 1);
}

int TextAreaWidget::LastTopLine() const
{
    return std::max(LineCount() - PageLines(), 0);
}

void TextAreaWidget::ScrollTo(int topLine)
{
    const int line = std::clamp(topLine, 0, LastTopLine());
    if (mScrollbar) {
        // The bar clamps to its own range, so it must learn the new line count first or a line
        // just added could be cut off.
        UpdateScrollbar();
        mScrollbar->SetValue(line); // comes back through ScrollMoved
        return;
    }
    ScrollMoved(0, line);
}

void TextAreaWidget::ScrollMoved(int /*id*/, double position)
{
    const int line = static_cast<int>(position + 0.5);
    if (line == mTopLine)
        return;
    mTopLine = line;
    MarkDirty();
}

// Needs a scroll bar, which callers check. The setters mark the bar dirty, so calling them only on
// a change keeps Draw from asking for another redraw each time.
void TextAreaWidget::UpdateScrollbar()
{
    const double lines = LineCount();
    const double page = PageLines();
    if (mScrollbar->mMaximum != lines)
        mScrollbar->SetMaxValue(lines);
    if (mScrollbar->mPageSize != page)
        mScrollbar->SetPageSize(page);
}

void TextAreaWidget::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    if (mScrollbar) {
        const int inset = mBorder ? 1 : 0;
        // With a border, a box 200 wide puts the bar at 183 to 198 and leaves column 199 to the
        // border.
        mScrollbar->ResizeBar(width - inset - kScrollbarWidth, inset, kScrollbarWidth, height - 2 * inset);
    }
}

void TextAreaWidget::Draw(Graphics& g)
{
    g.SetColor(mEditable ? kEditableBackground : kReadOnlyBackground);
    g.FillRect(0, 0, mWidth, mHeight);
    if (mBorder) {
        g.SetColor(kBorderColor);
        g.DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
    if (mFont == nullptr)
        return;
    // Text made shorter keeps its last line in the box.
    mTopLine = std::clamp(mTopLine, 0, LastTopLine());
    if (mScrollbar) {
        UpdateScrollbar();
        if (mScrollbar->mValue != mTopLine) {
            // Written straight to the field because SetValue would call ScrollMoved in the middle
            // of drawing. This also snaps a fractional bar value to the line shown.
            mScrollbar->mValue = mTopLine;
            mScrollbar->MarkDirty();
        }
    }
    g.SetFont(mFont.get());
    const int width = TextWidth();
    const int spacing = mFont->LineSpacing();
    Graphics inside(g);
    inside.IntersectClipRect(kMargin, kMargin, width, mHeight - 2 * kMargin);
    inside.SetColor(kTextColor);
    inside.DrawWrappedText(Rect(kMargin, kMargin - mTopLine * spacing, width, LineCount() * spacing), mText);
}

void TextAreaWidget::KeyChar(char16_t character)
{
    Widget::KeyChar(character);
    if (!mEditable)
        return;
    // Tested before the length limit, so Backspace still works when the text is full. Enter
    // arrives as a carriage return and is stored as a newline; other characters below space are
    // ignored.
    if (character == u'\b') {
        if (!mText.empty())
            mText.pop_back();
    } else if (mText.size() < mMaxLength && (character == u'\r' || character >= u' ')) {
        mText += character == u'\r' ? L'\n' : static_cast<wchar_t>(character);
    } else {
        return;
    }
    MarkDirty();
    ScrollTo(LastTopLine()); // the typing shows
}

void TextAreaWidget::KeyDown(int keyCode)
{
    Widget::KeyDown(keyCode);
    // Without a widget manager Control counts as not held, so Home and End do nothing, as they do
    // when pressed alone.
    const bool control = mWidgetManager != nullptr && mWidgetManager->IsKeyDown(platform::VK_CONTROL);
    switch (keyCode) {
    case platform::VK_UP: ScrollTo(mTopLine - 1); break;
    case platform::VK_DOWN: ScrollTo(mTopLine + 1); break;
    case platform::VK_PRIOR: ScrollTo(mTopLine - PageLines()); break;
    case platform::VK_NEXT: ScrollTo(mTopLine + PageLines()); break;
    case platform::VK_HOME:
        if (control)
            ScrollTo(0);
        break;
    case platform::VK_END:
        if (control)
            ScrollTo(LastTopLine());
        break;
    default: break;
    }
}

void TextAreaWidget::MouseWheel(int delta)
{
    Widget::MouseWheel(delta);
    ScrollTo(mTopLine - delta * kWheelLines);
}

} // namespace Vorn
