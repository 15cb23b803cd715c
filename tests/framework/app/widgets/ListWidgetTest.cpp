/*
 * Drives a list through a widget manager with simulated mouse and wheel input, then checks its
 * lines, scroll state, painted pixels and the calls it makes. The fixture puts one list on a
 * screen, and its listener appends every call to a single string, so a test can check the order of
 * calls as well as their values. Tests that need two columns link a second list by hand, setting
 * the pointer on both sides, and expect work done on one column to reach the other.
 */
#include "framework/app/widgets/ListWidget.h"

#include "StdWidgetTestKit.h"
#include "framework/app/widgets/ListListener.h"
#include "framework/app/widgets/ScrollbarWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vorn;
using stdwidgettest::CellFont;
using stdwidgettest::Screen;

namespace {

class ListLog : public ListListener
{
public:
    std::string mLog;

    void ListLineClicked(int id, int line, int clickCount) override
    {
        mLog += "click(" + std::to_string(id) + "," + std::to_string(line) + "," + std::to_string(clickCount) + ") ";
    }
    void ListDetached(int id) override { mLog += "detached(" + std::to_string(id) + ") "; }
    void ListHighlightMoved(int id, int from, int to) override
    {
        mLog += "hilite(" + std::to_string(id) + "," + std::to_string(from) + "," + std::to_string(to) + ") ";
    }
};

std::vector<std::wstring> Lines(ListWidget& list)
{
    std::vector<std::wstring> lines;
    for (int i = 0; i < list.GetLineCount(); ++i)
        lines.push_back(list.GetLine(i));
    return lines;
}

// A list at (10, 10), 100 by 108, with lines 20 pixels high: five lines fit.
class ListWidgetTest : public ::testing::Test
{
protected:
    Screen mScreen;
    CellFont mFont;
    ListLog mListener;
    ListWidget mList{5, &mFont, &mListener};

    void SetUp() override
    {
        // Resize works out the page size from the line height, so the height has to be set first.
        mList.mItemHeight = 20;
        mList.Resize(10, 10, 100, 108);
        mScreen.mManager.AddChild(&mList);
    }
};

TEST_F(ListWidgetTest, SortedAddingInsertsBeforeTheFirstGreaterLine)
{
    for (const wchar_t* line : {L"b", L"a", L"c"})
        mList.AddLine(line, true);
    // The first line greater than "b" is "c" at index 2, so an equal line goes in after the one
    // already there. The unsorted add below ignores the order and takes the next free index, 4.
    EXPECT_EQ(mList.AddLine(L"b", true), 2);
    EXPECT_EQ(Lines(mList), (std::vector<std::wstring>{L"a", L"b", L"b", L"c"}));
    EXPECT_EQ(mList.AddLine(L"a", false), 4);
}

TEST_F(ListWidgetTest, ChainedColumnsShareTheirRows)
{
    ListWidget second(6, &mFont, &mListener);
    mList.mNextColumn = &second;
    second.mPrevColumn = &mList;
    second.SetColor(ListWidget::COLOR_TEXT, Color(9, 9, 9));
    mList.AddLine(L"x", false);
    second.SetLine(0, L"m");
    // "a" sorts before "m" in this column, so the new row becomes row 0 in both. The other column
    // gets an empty line there, in the text colour of the column that did the adding.
    second.AddLine(L"a", true);
    EXPECT_EQ(Lines(mList), (std::vector<std::wstring>{L"", L"x"}));
    EXPECT_EQ(Lines(second), (std::vector<std::wstring>{L"a", L"m"}));
    EXPECT_EQ(mList.mLineColors[0], Color(9, 9, 9));

    // A selection and highlights are set first, so that the -1 expected below proves a reset and
    // not just an untouched start value.
    mList.SetSelection(1);
    mList.SetHighlight(0, false);
    second.SetHighlight(0, false);
    second.RemoveAllLines();
    for (ListWidget* column : {&mList, &second})
    {
        EXPECT_EQ(column->GetLineCount(), 0);
        EXPECT_EQ(column->mSelectedLine, -1);
        EXPECT_EQ(column->mHighlightedLine, -1);
    }
}

TEST_F(ListWidgetTest, SortKeysPadToTheKeyWidth)
{
    for (const wchar_t* line : {L"7", L"100", L"10"})
        mList.AddLine(line, false);
    // With keys padded on the left to three characters, "7" sorts before "10" and "10" before
    // "100", as numbers would. With width 0 the plain text decides, and "7" comes last.
    mList.mSortKeyWidth = 3;
    mList.SortLines(true);
    EXPECT_EQ(Lines(mList), (std::vector<std::wstring>{L"7", L"10", L"100"}));
    mList.mSortKeyWidth = 0;
    mList.SortLines(true);
    EXPECT_EQ(Lines(mList), (std::vector<std::wstring>{L"10", L"100", L"7"}));
    mList.SortLines(false);
    EXPECT_EQ(Lines(mList), (std::vector<std::wstring>{L"7", L"100", L"10"}));
}

TEST_F(ListWidgetTest, PageSizeCountsTheLinesThatFit)
{
    // 108 pixels hold 5 whole lines of 20, and the part line left over does not count. A list only
    // one line high still has a page of one.
    EXPECT_DOUBLE_EQ(mList.mPageSize, 5.0);
    mList.Resize(10, 10, 100, 20);
    EXPECT_DOUBLE_EQ(mList.mPageSize, 1.0);
}

TEST_F(ListWidgetTest, HighlightFollowsTheMouseAndAPressReportsTheLine)
{
    for (const wchar_t* line : {L"a", L"b", L"c"})
        mList.AddLine(line, false);
    mScreen.mManager.HandleMouseMove(20, 11); // inside the top border: still line 0
    mScreen.mManager.HandleMouseMove(20, 34); // y 24 in the list: line 1
    EXPECT_EQ(mScreen.mApp.Last(), 1);
    mScreen.mManager.HandleMouseDown(20, 34, 2);
    mScreen.mManager.HandleMouseUp(20, 34, 2);
    // This is y 90 in the list, while three lines end near 60. The highlight goes to -1, the
    // cursor returns to 0, and the press that follows adds no click to the log.
    mScreen.mManager.HandleMouseMove(20, 100); // below the last line
    mScreen.mManager.HandleMouseDown(20, 100, 1);
    EXPECT_EQ(mListener.mLog, "hilite(5,-1,0) hilite(5,0,1) click(5,1,2) hilite(5,1,-1) ");
    EXPECT_EQ(mScreen.mApp.Last(), 0);
    EXPECT_EQ(mList.mSelectedLine, -1); // selecting is the owner's business
}

TEST_F(ListWidgetTest, ScrollBarFollowsTheLinesAndScrollsEveryColumn)
{
    ListWidget second(6, &mFont, &mListener);
    mList.mNextColumn = &second;
    second.mPrevColumn = &mList;
    ScrollbarWidget bar(1, &mList);
    mList.mScrollbar = &bar;
    bar.ResizeBar(110, 10, 16, 108);
    mList.Resize(10, 10, 100, 108);
    for (int i = 0; i < 12; ++i)
        mList.AddLine(L"x", false);
    EXPECT_EQ(bar.mMaximum, 12);
    // The wheel call carries no position, so the list is given the focus first.
    mScreen.mManager.SetFocus(&mList);
    mScreen.mManager.HandleMouseWheel(-120);
    EXPECT_DOUBLE_EQ(mList.mPosition, 5);
    EXPECT_DOUBLE_EQ(second.mPosition, 5);
    // Shrinking the vector directly bypasses the list, and the bar still holds 12. Removing line
    // -1 takes nothing away but still brings the bar up to date with the three lines.
    mList.mLines.resize(3);
    mList.RemoveLine(-1);
    EXPECT_EQ(bar.mMaximum, 3);
}

TEST_F(ListWidgetTest, SelectedTextTakesColourFiveOnlyWhenTheTableHasIt)
{
    mList.AddLine(L"a", false);
    mList.SetLineColor(0, Color(0, 200, 0));
    mList.SetSelection(0);
    EXPECT_EQ(mScreen.PixelAfterPaint(16, 20), 0xFFFFFFu); // colour 5 on the bar
    EXPECT_EQ(mScreen.Pixel(60, 20), 0x000080u);           // the bar
    // Five entries leave indices 0 to 4, so there is no colour 5 to use. The list can't notice a
    // direct change to its table and has to be marked for repainting.
    mList.mColors.resize(5);
    mList.MarkDirty();
    EXPECT_EQ(mScreen.PixelAfterPaint(16, 20), 0x00C800u); // the line's own colour
}

TEST_F(ListWidgetTest, LeavingTheManagerTellsTheListener)
{
    mScreen.mManager.RemoveChild(&mList);
    EXPECT_EQ(mListener.mLog, "detached(5) ");
}

} // namespace
