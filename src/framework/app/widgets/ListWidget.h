#pragma once

#include "framework/app/widgets/ScrollListener.h"
#include "framework/app/widgets/Widget.h"

#include <string>
#include <vector>

namespace Vorn {

class Font;
class ListListener;
class ScrollbarWidget;

// A vertical list of text lines in one font: highlights the line under the
// mouse, marks a selected line, scrolls through a scroll bar and the wheel,
// and reports clicks and highlight moves. Lists chained through their
// column links form the columns of one table and share its rows: adding,
// removing, sorting, colouring, highlighting, selecting and scrolling act
// on every column. Indices outside the lines are ignored.
class ListWidget : public Widget, public ScrollListener
{
public:
    enum ColorIndex : int
    {
        COLOR_BKG = 0,
        COLOR_OUTLINE = 1,
        COLOR_TEXT = 2, // the colour new lines get
        COLOR_HIGHLIGHT_TEXT = 3,
        COLOR_SELECT = 4, // the selection bar
        COLOR_SELECT_TEXT = 5, // used only when the table has six or more colours
    };

    int mId;
    Font* mFont; // not owned
    ScrollbarWidget* mScrollbar = nullptr; // not owned; kept in step with the list
    int mJustification = 0; // 0 left, 1 centred, otherwise right
    std::vector<std::wstring> mLines;
    std::vector<Color> mLineColors;
    double mPosition = 0; // first visible line, fractional when scrolled by the bar
    double mPageSize = 0; // lines that fit
    int mHighlightedLine = -1;
    int mSelectedLine = -1;
    ListListener* mListener;
    ListWidget* mPrevColumn = nullptr;
    ListWidget* mNextColumn = nullptr;
    bool mNextColumnKeyFirst = false; // sort keys put the next column's key first
    bool mOutline = true;
    int mSortKeyWidth = 0; // sort keys are filled with '0' on the left to this length
    int mItemHeight;       // -1 stands for the font's height
    bool mBarOnHighlightedLine = false;
    bool mHandCursorOnLines = true;

    ListWidget(int id, Font* font, ListListener* listener);

    using Widget::MouseDown;
    using Widget::Resize;

    virtual std::wstring GetSortKey(int index);
    // A stable sort of the table's rows by their sort keys.
    virtual void SortLines(bool ascending);
    virtual std::wstring GetLine(int index);
    // Sorted: before the first greater line, so equal lines keep their order
    // of arrival. The other columns get an empty line in the same row.
    virtual int AddLine(const std::wstring& text, bool sorted);
    // This column only.
    virtual void SetLine(int index, const std::wstring& text);
    virtual int GetLineCount();
    virtual int FindLine(const std::wstring& text);
    virtual void SetLineColor(const std::wstring& text, const Color& color);
    virtual void SetLineColor(int index, const Color& color);
    // -1 removes nothing but still updates the scroll bar.
    virtual void RemoveLine(int index);
    virtual void RemoveAllLines();
    virtual int PreferredWidth();
    virtual int PreferredHeight();
    virtual void SetSelection(int index);

    void SetHighlight(int index, bool notify);

    void DetachedFromManager(WidgetManager* manager) override;
    void Draw(Graphics& g) override;
    void ZOrderChanged() override;
    void Resize(int x, int y, int width, int height) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseWheel(int delta) override;
    void ScrollMoved(int id, double position) override;

private:
    // The columns of this list's table, from the first to the last.
    std::vector<ListWidget*> Chain();
    int LineHeight();
    void InsertRow(int index, const std::wstring& text);
    void SetHighlightInChain(int index);
    bool HasLine(int index) const;
};

} // namespace Vorn
