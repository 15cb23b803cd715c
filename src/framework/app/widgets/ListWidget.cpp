/*
 * Keeps, draws and scrolls lines of text, alone or as one column of a table. Operations on whole
 * rows collect the linked columns through Chain and apply the same index to each, so a row is
 * simply the same index in every column. Mouse moves turn a position into a row and store it as
 * the highlight, which a click then reports to the listener. Scrolling comes in through
 * ScrollMoved, and Draw and MouseMove both convert between rows and pixels with the resulting
 * mPosition, LineHeight and kBorder, so a change to one conversion needs the same change in the
 * other.
 */
#include "framework/app/widgets/ListWidget.h"

#include "framework/app/widgets/ListListener.h"
#include "framework/app/widgets/ScrollbarWidget.h"
#include "framework/app/widgets/StdWidgetServices.h"
#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <numeric>

namespace Vorn {

namespace {

// One row for each ColorIndex value, in that order.
const int kListColors[][3] = {
    {255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {0, 192, 0}, {0, 0, 128}, {255, 255, 255},
};

// Space between the list's edge and its lines, on every side.
constexpr int kBorder = 4;

} // namespace

// With a font the line height is fixed here as a number. It stays -1 only without one, and
// LineHeight then asks whatever font is set later.
ListWidget::ListWidget(int id, Font* font, ListListener* listener)
    : mId(id), mFont(font), mListener(listener), mItemHeight(font != nullptr ? font->Height() : -1)
{
    SetColors(kListColors, 6);
}

// Can start from any column: it walks back to the first and then collects forward. If A, B and C
// link in a ring, a call on A walks back to B and returns B, C, A.
std::vector<ListWidget*> ListWidget::Chain()
{
    ListWidget* first = this;
    while (first->mPrevColumn != nullptr && first->mPrevColumn != this)
        first = first->mPrevColumn;
    std::vector<ListWidget*> chain;
    for (ListWidget* column = first; column != nullptr; column = column->mNextColumn)
    {
        if (std::find(chain.begin(), chain.end(), column) != chain.end())
            break; // links that loop back end the table
        chain.push_back(column);
    }
    return chain;
}

// Gives 0 without a font or a set height; MouseMove and Resize test for that before they divide.
int ListWidget::LineHeight()
{
    if (mItemHeight != -1)
        return mItemHeight;
    return mFont != nullptr ? mFont->Height() : 0;
}

bool ListWidget::HasLine(int index) const
{
    return index >= 0 && index < static_cast<int>(mLines.size());
}

// Padding makes numbers sort by value as text: with a width of 3, "7" becomes "007" and comes
// before "012", while a bare "7" would come after "12". Longer texts are not cut. The columns
// after this one add their keys by recursion, so the sort falls back on them when this column's
// texts are equal, or starts from them when mNextColumnKeyFirst is set.
std::wstring ListWidget::GetSortKey(int index)
{
    std::wstring key = GetLine(index);
    if (static_cast<int>(key.size()) < mSortKeyWidth)
        key.insert(0, mSortKeyWidth - key.size(), L'0');
    if (mNextColumn == nullptr)
        return key;
    const std::wstring next = mNextColumn->GetSortKey(index);
    return mNextColumnKeyFirst ? next + key : key + next;
}

void ListWidget::SortLines(bool ascending)
{
    const int count = static_cast<int>(mLines.size());
    std::vector<std::wstring> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.push_back(GetSortKey(i));
    // Records which old row ends up in each place, so the same move can be repeated in every
    // column. Sorting "c", "a", "b" upwards leaves 1, 2, 0.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Bubble sort: equal keys never swap.
    for (int pass = 1; pass < count; ++pass)
        for (int j = 0; j < count - pass; ++j)
        {
            const bool swap = ascending ? keys[j] > keys[j + 1] : keys[j] < keys[j + 1];
            if (swap)
            {
                std::swap(keys[j], keys[j + 1]);
                std::swap(order[j], order[j + 1]);
            }
        }
    for (ListWidget* column : Chain())
    {
        std::vector<std::wstring> lines;
        std::vector<Color> colors;
        for (int index : order)
        {
            // A column shorter than this one is filled up with empty lines in its default text
            // colour, so that all columns end with the same number of rows.
            lines.push_back(column->HasLine(index) ? column->mLines[index] : std::wstring());
            colors.push_back(index < static_cast<int>(column->mLineColors.size()) ? column->mLineColors[index]
                                                                                  : column->GetColor(COLOR_TEXT));
        }
        column->mLines = std::move(lines);
        column->mLineColors = std::move(colors);
        column->MarkDirty();
    }
}

std::wstring ListWidget::GetLine(int index)
{
    return HasLine(index) ? mLines[index] : std::wstring();
}

// Each column limits the index to its own length, so a shorter one gets the row at its end. The
// colour comes from this list for the whole row.
void ListWidget::InsertRow(int index, const std::wstring& text)
{
    const Color color = GetColor(COLOR_TEXT);
    for (ListWidget* column : Chain())
    {
        const int at = std::min(index, static_cast<int>(column->mLines.size()));
        column->mLines.insert(column->mLines.begin() + at, column == this ? text : std::wstring());
        const int colorAt = std::min(index, static_cast<int>(column->mLineColors.size()));
        column->mLineColors.insert(column->mLineColors.begin() + colorAt, color);
        column->MarkDirty();
    }
}

int ListWidget::AddLine(const std::wstring& text, bool sorted)
{
    int index = static_cast<int>(mLines.size());
    if (sorted)
    {
        // Relies on the lines being in order already. Adding "b" to "a", "b", "c" finds "c" and
        // gives index 2; with no greater line the search ends at the end of the list and the line
        // is appended.
        const auto greater = std::find_if(mLines.begin(), mLines.end(),
                                          [&text](const std::wstring& line) { return text < line; });
        index = static_cast<int>(greater - mLines.begin());
    }
    InsertRow(index, text);
    if (mScrollbar != nullptr)
        mScrollbar->SetMaxValue(static_cast<double>(mLines.size()));
    return index;
}

void ListWidget::SetLine(int index, const std::wstring& text)
{
    if (!HasLine(index))
        return;
    mLines[index] = text;
    MarkDirty();
}

int ListWidget::GetLineCount()
{
    return static_cast<int>(mLines.size());
}

// Needs the exact text, and returns the first of several equal lines.
int ListWidget::FindLine(const std::wstring& text)
{
    const auto found = std::find(mLines.begin(), mLines.end(), text);
    return found == mLines.end() ? -1 : static_cast<int>(found - mLines.begin());
}

void ListWidget::SetLineColor(const std::wstring& text, const Color& color)
{
    // A text that is not found gives -1, which the overload by index ignores.
    SetLineColor(FindLine(text), color);
}

void ListWidget::SetLineColor(int index, const Color& color)
{
    if (!HasLine(index))
        return;
    for (ListWidget* column : Chain())
    {
        if (index < static_cast<int>(column->mLineColors.size()))
            column->mLineColors[index] = color;
        column->MarkDirty();
    }
}

void ListWidget::RemoveLine(int index)
{
    if (index != -1 && HasLine(index))
    {
        for (ListWidget* column : Chain())
        {
            // The check above covered this column only; the others may be shorter and are tested
            // one by one.
            if (column->HasLine(index))
                column->mLines.erase(column->mLines.begin() + index);
            if (index < static_cast<int>(column->mLineColors.size()))
                column->mLineColors.erase(column->mLineColors.begin() + index);
            column->MarkDirty();
        }
    }
    if (mScrollbar != nullptr)
        mScrollbar->SetMaxValue(static_cast<double>(mLines.size()));
}

void ListWidget::RemoveAllLines()
{
    for (ListWidget* column : Chain())
    {
        column->mLines.clear();
        column->mLineColors.clear();
        // Set directly and not through SetHighlight, so the listener hears nothing of the
        // highlight going away.
        column->mSelectedLine = -1;
        column->mHighlightedLine = -1;
        column->MarkDirty();
    }
    if (mScrollbar != nullptr)
        mScrollbar->SetMaxValue(0);
}

int ListWidget::PreferredWidth()
{
    int widest = 0;
    if (mFont != nullptr)
        for (const std::wstring& line : mLines)
            widest = std::max(widest, mFont->StringWidth(line));
    return widest + 16;
}

int ListWidget::PreferredHeight()
{
    // The 8 matches a border of 4 above and below: ten lines of 12 need 128.
    return static_cast<int>(mLines.size()) * LineHeight() + 8;
}

// The index is not checked: -1, or one past the end, simply matches no line in Draw.
void ListWidget::SetSelection(int index)
{
    for (ListWidget* column : Chain())
    {
        column->mSelectedLine = index;
        column->MarkDirty();
    }
}

// The new value is stored before the listener is called, so a listener that reads the list sees
// it. Repainting is left to the caller.
void ListWidget::SetHighlight(int index, bool notify)
{
    const int old = mHighlightedLine;
    mHighlightedLine = index;
    if (old != index && notify && mListener != nullptr)
        mListener->ListHighlightMoved(mId, old, index);
}

void ListWidget::SetHighlightInChain(int index)
{
    for (ListWidget* column : Chain())
    {
        // Each column reports to its own listener under its own id, so a listener shared by the
        // columns is told once for each column whose highlight changed.
        column->SetHighlight(index, true);
        column->MarkDirty();
    }
}

void ListWidget::DetachedFromManager(WidgetManager* manager)
{
    Widget::DetachedFromManager(manager);
    if (mListener != nullptr)
        mListener->ListDetached(mId);
}

void ListWidget::Draw(Graphics& g)
{
    const int w = mWidth;
    const int h = mHeight;
    g.SetColor(GetColor(COLOR_BKG));
    g.FillRect(0, 0, w, h);

    if (mFont != nullptr)
    {
        // Two copies carry separate clips and leave g unclipped for the outline: text keeps clear
        // of the border on all sides, while the selection bar runs over the full width.
        Graphics text(g);
        text.IntersectClipRect(kBorder, kBorder, w - 2 * kBorder, h - 2 * kBorder);
        text.SetFont(mFont);
        Graphics bar(g);
        bar.IntersectClipRect(0, kBorder, w, h - 2 * kBorder);

        const int ih = LineHeight();
        const int first = static_cast<int>(mPosition);
        const int last = std::min(static_cast<int>(mLines.size()) - 1,
                                  static_cast<int>(mPosition) + static_cast<int>(mPageSize) + 1);
        // Centres the text in a line of set height: a font 14 high in a line of 20 moves down by
        // 3.
        const int textOffset = mItemHeight != -1 ? (ih - mFont->Height()) / 2 : 0;
        const bool hasSelectTextColor = mColors.size() >= 6;
        for (int i = std::max(first, 0); i <= last; ++i)
        {
            // The fraction of the position shifts the rows. At 2.5 with lines of 10, row 2 starts
            // at -1 and the clip hides its upper part.
            const int y = static_cast<int>((i - mPosition) * ih) + kBorder;
            const bool highlighted = i == mHighlightedLine;
            if (i == mSelectedLine || (highlighted && mBarOnHighlightedLine))
            {
                bar.SetColor(GetColor(COLOR_SELECT));
                bar.FillRect(0, y, w, ih);
            }
            // The highlight colour wins over the selection's. With fewer than six colours a
            // selected line keeps its own colour on the bar.
            if (highlighted)
                text.SetColor(GetColor(COLOR_HIGHLIGHT_TEXT));
            else if (i == mSelectedLine && hasSelectTextColor)
                text.SetColor(GetColor(COLOR_SELECT_TEXT));
            else
                text.SetColor(i < static_cast<int>(mLineColors.size()) ? mLineColors[i] : GetColor(COLOR_TEXT));
            // In a list 100 wide, a text of 30 starts at 4 on the left, 35 centred and 66 on the
            // right.
            int x = kBorder;
            if (mJustification == 1)
                x = (w - mFont->StringWidth(mLines[i])) / 2;
            else if (mJustification != 0)
                x = w - mFont->StringWidth(mLines[i]) - kBorder;
            text.DrawString(mLines[i], x, y + mFont->Ascent() + textOffset);
        }
    }

    if (mOutline)
    {
        // Drawn last, so the full-width bar does not cover the sides of the outline.
        g.SetColor(GetColor(COLOR_OUTLINE));
        g.DrawRect(0, 0, w - 1, h - 1);
    }
}

// The next column and the scroll bar are put back in front of this list whenever its own place in
// the order changes.
void ListWidget::ZOrderChanged()
{
    Widget::ZOrderChanged();
    if (mWidgetManager == nullptr)
        return;
    if (mNextColumn != nullptr)
        mWidgetManager->PlaceInFront(mNextColumn, this);
    if (mScrollbar != nullptr)
        mWidgetManager->PlaceInFront(mScrollbar, this);
}

void ListWidget::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    const int ih = LineHeight();
    // At least one line counts as a page, even when the list is too low or has no line height.
    // Otherwise the borders come off first: a height of 128 with lines of 12 gives 10.
    mPageSize = 1.0;
    if (ih > 0 && ih + 8 < height)
        mPageSize = (height - 8) / static_cast<double>(ih);
    if (mScrollbar != nullptr)
        mScrollbar->SetPageSize(mPageSize);
}

void ListWidget::MouseMove(int x, int y)
{
    Widget::MouseMove(x, y);
    const int ih = LineHeight();
    int row = -1;
    // The reverse of the row placement in Draw: with lines of 10 and position 2.5, y = 20 gives
    // 1.6 + 2.5, so row 4, which is drawn from 19 on.
    if (ih > 0)
        row = static_cast<int>((y - kBorder) / static_cast<double>(ih) + mPosition);
    if (row < 0 || row >= static_cast<int>(mLines.size()))
        row = -1;
    // Moves within one row stop here, without a repaint, a listener call or a new cursor choice.
    if (row == mHighlightedLine)
        return;
    SetHighlightInChain(row);
    const bool hand = mHighlightedLine != -1 && mHandCursorOnLines;
    StdWidgetServices::SelectCursor(mWidgetManager,
                                    hand ? WidgetAppHooks::CURSOR_HAND : WidgetAppHooks::CURSOR_POINTER);
}

void ListWidget::MouseLeave()
{
    Widget::MouseLeave();
    SetHighlightInChain(-1);
    StdWidgetServices::SelectCursor(mWidgetManager, WidgetAppHooks::CURSOR_POINTER);
}

void ListWidget::MouseDown(int x, int y, int button, int clickCount)
{
    Widget::MouseDown(x, y, button, clickCount);
    // The line is the one MouseMove last highlighted, not one worked out from x and y, and any
    // button counts.
    if (mHighlightedLine != -1 && mListener != nullptr)
        mListener->ListLineClicked(mId, mHighlightedLine, clickCount);
}

void ListWidget::MouseWheel(int delta)
{
    Widget::MouseWheel(delta);
    if (mScrollbar == nullptr)
        return;
    // Turning the wheel up goes back by five. Only the bar's value is changed here; mPosition
    // follows through ScrollMoved.
    if (delta > 0)
        mScrollbar->SetValue(mScrollbar->mValue - 5.0);
    else if (delta < 0)
        mScrollbar->SetValue(mScrollbar->mValue + 5.0);
}

void ListWidget::ScrollMoved(int id, double position)
{
    // Passed on only to the columns after this one, so the bar has to report to the first column
    // for the whole table to scroll together.
    if (mNextColumn != nullptr)
        mNextColumn->ScrollMoved(id, position);
    mPosition = position;
    MarkDirty();
}

} // namespace Vorn
