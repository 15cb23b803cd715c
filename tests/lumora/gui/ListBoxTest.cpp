// The list box and its scroll bar: shortened lines, the bar while lines do
// not fit, clicks, and the bar's thumb looks and arrow buttons.

#include "SkinResources.h"

#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/ListBox.h"
#include "lumora/gui/ScrollBar.h"
#include "lumora/gui/ScrollBarButton.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::lumora;

namespace {

// "players" has a full scroll-bar skin with a thumb height; "plain" a bar
// without images or thumb height; "narrow" leaves no room for text.
const char* const kSkin = R"(
  <players position="10;10" dimensions="250;100">
    <text color="1;2;3"/>
    <select color="4;5;6"/>
    <scrollbar dimensions="20;100">
      <thumb dimensions="20;10"/>
    </scrollbar>
  </players>
  <plain position="300;10" dimensions="250;100">
    <border color="7;7;7"/>
    <scrollbar dimensions="16;100"/>
  </plain>
  <narrow position="0;200" dimensions="20;100"/>
  <nofont position="0;0" dimensions="20;20"/>
)";

// Registers a font for each list but nofont, whose construction is expected to fail. The bar of
// players gets its whole set of images; the bar of plain gets none, which leaves its drawing to
// the framework.
class ListBoxes : public testing::Test, protected lumoratest::SkinnedWidgets
{
protected:
    ListBoxes() : SkinnedWidgets(kSkin)
    {
        for (const char* list : {"menu/players", "menu/plain", "menu/narrow"})
            resources.add_font(std::string(list) + "/font");
        const std::string bar = "menu/players/scrollbar";
        for (const char* image : {"/thumb_normal", "/thumb_active", "/thumb_selected"})
            images[image] = resources.add_image(bar + image, 20, 10);
        // This key has no leading slash, unlike those of the thumb and the buttons.
        images["background"] = resources.add_image(bar + "/background", 20, 100);
        for (const char* button : {"/buttons/up", "/buttons/down"})
            for (const char* look : {"/normal", "/active", "/selected"})
                images[std::string(button) + look] = resources.add_image(bar + button + look, 20, 20);
    }

    // Appends to whatever the list already holds; the numbers in the texts start at 0 on each
    // call.
    void fill(ListBox& list, int lines)
    {
        for (int i = 0; i < lines; ++i)
            list.add_line(L"line " + std::to_wstring(i));
    }

    // The middle of a line's row, in window coordinates, for a list at (10, 10).
    static int line_y(int line) { return 10 + 4 + line * 10 + 5; }

    // The images of the players bar, keyed by the end of their resource id. Looking up an unknown
    // key with [] yields null, so a mistyped key would compare as "no image".
    std::map<std::string, Vorn::MemoryImage*> images;
};

} // namespace

TEST_F(ListBoxes, LinesTooWideForTheListLoseTheirEndToAnEllipsis)
{
    ListBox list(manager, "menu/players"); // 250 wide: text up to 220 pixels stays whole
    ListBox narrow(manager, "menu/narrow");
    // A w is 8 pixels wide, so 27 of them stay within 220 and 28 do not. The 40 in the last wide
    // case take 320 pixels and lose thirteen, until 216 + 3 fits.
    const std::wstring fits(27, L'w');    // 216 pixels
    const std::wstring too_wide(28, L'w'); // 224 pixels
    const struct
    {
        ListBox& box;
        std::wstring text;
        std::wstring shown;
    } cases[] = {
        {list, L"", L""},
        {list, fits, fits},
        {list, too_wide, std::wstring(27, L'w') + L"..."}, // 216 + 3: the last character goes first
        {list, std::wstring(40, L'w'), std::wstring(27, L'w') + L"..."},
        {narrow, L"ab", L"..."}, // nothing fits: only the ellipsis is left
    };
    for (const auto& c : cases)
    {
        // The cases share their lists, so the row is found by the index add_line returns. GetLine
        // gives the text as shown, items() the text as it was passed in.
        const int index = c.box.add_line(c.text);
        EXPECT_EQ(c.box.GetLine(index), c.shown) << c.text.size();
        EXPECT_EQ(c.box.items().at(index), c.text) << "the full text is kept";
    }
}

TEST_F(ListBoxes, TheSkinGivesFontColoursAndPlace)
{
    ListBox list(manager, "menu/players");
    EXPECT_TRUE(manager.HasChild(&list));
    EXPECT_EQ(list.GetRect(), Vorn::IntRect(10, 10, 250, 100));
    EXPECT_EQ(list.mFont, resources.FontIfLoaded("menu/players/font")) << "the resource itself";
    // Alpha 0: with no background colour in the skin, the list's background is fully transparent.
    EXPECT_EQ(list.GetColor(ListBox::COLOR_BKG), Vorn::Color(0, 0, 0, 0));
    EXPECT_EQ(list.GetColor(ListBox::COLOR_TEXT), Vorn::Color(1, 2, 3));
    EXPECT_EQ(list.GetColor(ListBox::COLOR_SELECT), Vorn::Color(4, 5, 6));
    ListBox plain(manager, "menu/plain");
    EXPECT_EQ(plain.GetColor(ListBox::COLOR_OUTLINE), Vorn::Color(7, 7, 7));
    // Caught by hand, because the message has to name the missing resource and EXPECT_THROW would
    // check the type alone.
    try
    {
        ListBox missing(manager, "menu/nofont");
        ADD_FAILURE() << "made without a font";
    }
    catch (const std::runtime_error& failure)
    {
        EXPECT_STREQ(failure.what(), "Font resource not found: menu/nofont/font");
    }
    // These are list and plain. The constructor that threw must leave nothing registered, or the
    // manager would hold a pointer to a list that never came to be.
    EXPECT_EQ(manager.mWidgets.size(), 2u);
}

TEST_F(ListBoxes, EqualTextsAreSeparateLinesAndTheBarComesAndGoesWithTheOverflow)
{
    ListBox list(manager, "menu/players"); // 100 high, lines of 10: nine fit
    EXPECT_EQ(list.add_line(L"same"), 0);
    EXPECT_EQ(list.add_line(L"same"), 1);
    EXPECT_EQ(list.line_count(), 2);
    EXPECT_EQ(list.items().size(), 2u);
    // Two equal lines and these seven make nine, the most that fit without a bar.
    fill(list, 7);
    EXPECT_EQ(list.scroll_bar(), nullptr) << "nine lines fit";
    list.add_line(L"tenth");
    ScrollBar* bar = list.scroll_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->list(), &list);
    EXPECT_TRUE(list.HasChild(bar));
    EXPECT_EQ(list.mScrollbar, bar);
    // The place is relative to the list, not the window: 250 - 20 = 230 across, and 0 down
    // although the list itself is at 10;10.
    EXPECT_EQ(bar->GetRect(), Vorn::IntRect(230, 0, 20, 100)) << "at the list's right edge";
    EXPECT_EQ(bar->mMaximum, 10);
    EXPECT_EQ(bar->mPageSize, list.mPageSize);
    list.add_line(L"eleventh");
    EXPECT_EQ(bar->mMaximum, 11) << "the list keeps the bar's maximum";

    list.on_click(3);
    EXPECT_EQ(list.selected_index(), 3);
    // Clearing drops the lines, the selection and the bar together. bar is not used after this,
    // since the list no longer has it.
    list.clear();
    EXPECT_EQ(list.scroll_bar(), nullptr);
    EXPECT_EQ(list.mScrollbar, nullptr);
    EXPECT_EQ(list.selected_index(), -1);
    EXPECT_TRUE(list.items().empty());
}

TEST_F(ListBoxes, AClickSelectsALineAndADoubleClickActivatesIt)
{
    ListBox list(manager, "menu/players");
    fill(list, 3);
    // line_y(1) is 10 + 4 + 10 + 5 = 29, the middle of the second row. The last argument of the
    // press and release calls is the click count, 2 for the second click of a double click.
    manager.HandleMouseMove(50, line_y(1));
    manager.HandleMouseDown(50, line_y(1), 1);
    manager.HandleMouseUp(50, line_y(1), 1);
    EXPECT_EQ(list.selected_index(), 1);
    manager.HandleMouseDown(50, line_y(1), 2); // no activation callback: nothing happens
    manager.HandleMouseUp(50, line_y(1), 2);

    std::vector<int> activated;
    list.set_activate_callback([&](int line) { activated.push_back(line); });
    manager.HandleMouseMove(50, line_y(2));
    manager.HandleMouseDown(50, line_y(2), 1);
    manager.HandleMouseUp(50, line_y(2), 1);
    manager.HandleMouseDown(50, line_y(2), 2);
    manager.HandleMouseUp(50, line_y(2), 2);
    // One entry: the single click before it selects without activating, and the double click
    // activates once.
    EXPECT_EQ(activated, std::vector<int>{2});
    EXPECT_EQ(list.selected_index(), 2);
}

TEST_F(ListBoxes, TheThumbShowsActiveOverItsBoxAndSelectedWhileDragged)
{
    ListBox list(manager, "menu/players");
    fill(list, 30);
    ScrollBar& bar = *list.scroll_bar();
    EXPECT_EQ(bar.thumb_image(), images["/thumb_normal"]);
    EXPECT_EQ(bar.ThumbLength(), 10) << "the skin's thumb height";
    // The bar starts at the top of the list, so adding the list's y of 10 turns this into a window
    // coordinate. The 5 more in thumb_y reach the middle of the 10 pixel thumb.
    const int top = bar.ThumbOffset(); // bar coordinates
    const int bar_x = 10 + 230 + 5;
    const int thumb_y = 10 + top + 5;

    manager.HandleMouseMove(bar_x, thumb_y);
    EXPECT_EQ(bar.thumb_image(), images["/thumb_active"]);
    // Still over the bar, but 30 pixels down is past the thumb: the look depends on the thumb's
    // box, not on the bar's.
    manager.HandleMouseMove(bar_x, thumb_y + 30);
    EXPECT_EQ(bar.thumb_image(), images["/thumb_normal"]);

    manager.HandleMouseMove(bar_x, thumb_y);
    manager.HandleMouseDown(bar_x, thumb_y, 1);
    manager.HandleMouseDrag(bar_x, thumb_y + 20);
    EXPECT_NE(bar.thumb_image(), images["/thumb_selected"]) << "not before the next update";
    // The selected look is taken up in the update, not in the mouse handlers, so one step has to
    // pass before it can be seen.
    steps(1);
    EXPECT_EQ(bar.thumb_image(), images["/thumb_selected"]);
    EXPECT_GT(bar.mValue, 0);
    EXPECT_DOUBLE_EQ(list.mPosition, bar.mValue) << "the bar scrolls the list";

    // Released off the thumb's new box: the look follows the release point.
    manager.HandleMouseUp(bar_x, thumb_y + 20 + 40, 1);
    EXPECT_EQ(bar.thumb_image(), images["/thumb_normal"]);

    // Released on it: active, the release point read in the bar's coordinates.
    const int moved_thumb_y = 10 + bar.ThumbOffset() + 5;
    manager.HandleMouseMove(bar_x, moved_thumb_y);
    manager.HandleMouseDown(bar_x, moved_thumb_y, 1);
    // No drag this time: a press held through one update is enough for the selected look.
    steps(1);
    ASSERT_EQ(bar.thumb_image(), images["/thumb_selected"]);
    manager.HandleMouseUp(bar_x, moved_thumb_y, 1);
    EXPECT_EQ(bar.thumb_image(), images["/thumb_active"]);
    manager.HandleMouseMove(400, 400);
    EXPECT_EQ(bar.thumb_image(), images["/thumb_normal"]);
}

TEST_F(ListBoxes, WithoutImagesOrThumbHeightTheFrameworkDrawsAndTheThumbNeverLightsUp)
{
    ListBox list(manager, "menu/plain");
    fill(list, 30);
    ScrollBar& bar = *list.scroll_bar();
    EXPECT_EQ(bar.thumb_image(), nullptr);
    EXPECT_EQ(static_cast<ScrollBarButton&>(*bar.mUpButton).current_image(), nullptr);
    // The bar of plain is 16 wide, so it starts at 250 - 16 = 234 within the list.
    const int bar_x = 300 + 234 + 5;
    // Just 2 pixels into the thumb, because the skin does not fix its length here.
    const int thumb_y = 10 + bar.ThumbOffset() + 2;
    manager.HandleMouseMove(bar_x, thumb_y);
    manager.HandleMouseDown(bar_x, thumb_y, 1);
    manager.HandleMouseDrag(bar_x, thumb_y + 20);
    steps(1);
    EXPECT_EQ(bar.thumb_image(), nullptr);
    EXPECT_GT(bar.mValue, 0) << "the framework's thumb still drags";
    manager.HandleMouseUp(bar_x, thumb_y + 20, 1);
}

TEST_F(ListBoxes, AnArrowButtonScrollsOneLinePerPressAndShowsItsLooks)
{
    ListBox list(manager, "menu/players");
    fill(list, 30);
    ScrollBar& bar = *list.scroll_bar();
    auto& down = static_cast<ScrollBarButton&>(*bar.mDownButton);
    // The button takes the last 20 of the bar's 100 pixels.
    EXPECT_EQ(down.GetRect(), Vorn::IntRect(0, 80, 20, 20));
    EXPECT_EQ(down.current_image(), images["/buttons/down/normal"]);
    const int x = 10 + 230 + 5;
    const int y = 10 + 80 + 5;
    manager.HandleMouseMove(x, y);
    EXPECT_EQ(down.current_image(), images["/buttons/down/active"]);
    manager.HandleMouseDown(x, y, 1);
    EXPECT_EQ(down.current_image(), images["/buttons/down/selected"]);
    // Held for 40 updates, to show that the press does not repeat.
    steps(40);
    manager.HandleMouseUp(x, y, 1);
    EXPECT_EQ(down.current_image(), images["/buttons/down/active"]);
    EXPECT_EQ(bar.mValue, 1) << "held, it still scrolls one line";
    manager.HandleMouseMove(400, 400);
    EXPECT_EQ(down.current_image(), images["/buttons/down/normal"]);

    bar.scroll_up();
    EXPECT_EQ(bar.mValue, 0);
    // Made from its skin id alone and never attached. The range of 30 with pages of 5 leaves room
    // to scroll, so a value still at 0 comes from the missing list and not from a lack of range.
    ScrollBar detached("menu/players/scrollbar");
    detached.SetMaxValue(30);
    detached.SetPageSize(5);
    // Calls the listener just as a press of the button would, without needing a manager to route
    // the mouse.
    detached.mDownButton->mListener->ButtonPressed(ScrollBarButton::kDown);
    EXPECT_EQ(detached.mValue, 0) << "a bar without a list does not scroll";
}

TEST_F(ListBoxes, AttachingToASecondListTakesTheBarOutOfTheFirst)
{
    ListBox first(manager, "menu/players");
    ListBox second(manager, "menu/plain");
    fill(first, 30);
    ScrollBar& bar = *first.scroll_bar();
    fill(second, 3);
    bar.attach(second);
    EXPECT_EQ(first.mScrollbar, nullptr);
    EXPECT_FALSE(first.HasChild(&bar));
    EXPECT_EQ(second.mScrollbar, &bar);
    EXPECT_TRUE(second.HasChild(&bar));
    // The maximum now follows the three lines of second instead of the thirty of first.
    EXPECT_EQ(bar.mMaximum, 3);
    // The bar keeps the 20 pixels of its own skin rather than the 16 that plain gives, and is
    // placed anew from the width of second: 250 - 20 = 230.
    EXPECT_EQ(bar.GetRect(), Vorn::IntRect(230, 0, 20, 100));
}
