// Cell layouts: grids from contents, blocks of one name, alignment and
// padding, the origin, and when arranging happens.

#include "lumora/gui/BasicSpot.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/TableLayout.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vantr::lumora;
using vantr::math::Dimensions2;
using vantr::math::Point2;

namespace {

// A piece of content to bind, with the size it has before the table is arranged.
struct Content
{
    std::string cell;
    int width, height;
};

// The position expected after arranging. -1, -1 is where each spot starts, so it stands for
// content the table did not touch.
struct Placed
{
    std::string cell;
    int x, y;
};

// One table with what is bound to it. Cells without content may be named in the table; they take
// part with no size of their own.
struct LayoutCase
{
    const char* what;
    const char* table; // the rows and cells inside <dialog><talk_table ...>
    std::vector<Content> contents;
    std::vector<Placed> expected;
};

// In the first case a, b and c make columns of 30, 40 and 20, so "top", 50 wide and centred over
// the first two, starts at (70 - 50) / 2 = 10. Content of a block that is too large for its rows
// or columns is shared out: "left" is 50 high over two rows of 10, lacks 30, and each row grows by
// 15 to 25, which puts y at 25. In the same way "blk" lacks 30 over 30 + 40, so the columns become
// 45 and 55, and c3 starts at 100.
const LayoutCase kCases[] = {
    {"a name repeated across a row is one block over both columns",
     R"(<talk_table><r><c cn="top" align="hcenter"/><c cn="top"/><c cn="side"/></r>
                    <r><c cn="a"/><c cn="b"/><c cn="c"/></r></talk_table>)",
     {{"top", 50, 5}, {"a", 30, 10}, {"b", 40, 10}, {"c", 20, 10}},
     {{"top", 10, 0}, {"a", 0, 5}, {"b", 30, 5}, {"c", 70, 5}}},
    {"a name repeated down a column is one block; its content counts for neither row",
     R"(<talk_table><r><c cn="left"/><c cn="x"/></r><r><c cn="left"/><c cn="y"/></r></talk_table>)",
     {{"left", 20, 50}, {"x", 10, 10}, {"y", 10, 10}},
     {{"left", 0, 0}, {"x", 20, 0}, {"y", 20, 25}}},
    {"padding wins over a single side on the same element",
     R"(<talk_table><r><c cn="p" padding="5" padding_left="2"/><c cn="q"/></r></talk_table>)",
     {{"p", 10, 10}, {"q", 10, 10}},
     {{"p", 5, 5}, {"q", 20, 0}}},
    {"a cell's align word overrides only its own axis of the row's",
     R"(<talk_table><r align="right"><c cn="a" align="bottom"/><c cn="b"/></r>
                    <r><c cn="c"/><c cn="d"/></r></talk_table>)",
     {{"a", 10, 10}, {"b", 10, 20}, {"c", 30, 30}},
     {{"a", 20, 10}, {"b", 30, 0}, {"c", 0, 20}}},
    {"wide content widens its column by content and paddings",
     R"(<talk_table><r><c cn="w" padding_left="3" padding_right="4"/><c cn="n"/></r>
                    <r><c cn="o"/><c cn="p"/></r></talk_table>)",
     {{"w", 100, 10}, {"n", 10, 10}, {"o", 60, 10}},
     {{"w", 3, 0}, {"n", 107, 0}, {"o", 0, 10}}},
    {"a two-column block splits its shortfall; the column after it narrows",
     R"(<talk_table><r><c cn="blk"/><c cn="blk"/><c cn="after"/></r>
                    <r><c cn="c1"/><c cn="c2"/><c cn="c3"/></r></talk_table>)",
     {{"blk", 100, 10}, {"c1", 30, 10}, {"c2", 40, 10}, {"c3", 50, 10}, {"after", 5, 5}},
     {{"blk", 0, 0}, {"c1", 0, 10}, {"c2", 45, 10}, {"c3", 100, 10}, {"after", 100, 0}}},
    {"centring truncates each half",
     R"(<talk_table><r><c cn="a" align="center"/></r><r><c cn="b"/></r></talk_table>)",
     {{"a", 7, 1}, {"b", 10, 1}},
     {{"a", 2, 0}, {"b", 0, 1}}},
    {"only the first group of a name takes content",
     R"(<talk_table><r><c cn="n"/><c cn="x"/><c cn="n"/></r></talk_table>)",
     {{"n", 5, 5}, {"x", 10, 10}},
     {{"n", 0, 0}, {"x", 5, 0}}},
    {"an unknown align word and an unknown cell name change nothing",
     R"(<talk_table><r align="middle"><c cn="a"/></r></talk_table>)",
     {{"a", 4, 4}, {"nowhere", 9, 9}},
     {{"a", 0, 0}, {"nowhere", -1, -1}}},
    {"two numbers of the position make the origin",
     R"(<talk_table position=" 100, 50"><r><c cn="a"/><c cn="b"/></r></talk_table>)",
     {{"a", 10, 10}, {"b", 10, 10}},
     {{"a", 100, 50}, {"b", 110, 50}}},
    {"a position of three numbers is no origin",
     R"(<talk_table position="1,2,3"><r><c cn="a"/></r></talk_table>)",
     {{"a", 10, 10}},
     {{"a", 0, 0}}},
    {"a position of one number is no origin",
     R"(<talk_table position="5"><r><c cn="a"/></r></talk_table>)",
     {{"a", 10, 10}},
     {{"a", 0, 0}}},
    {"a short row is filled with unnamed cells",
     R"(<talk_table><r><c cn="a"/><c cn="b"/></r><r><c cn="c"/></r></talk_table>)",
     {{"a", 10, 10}, {"b", 10, 10}, {"c", 10, 10}},
     {{"a", 0, 0}, {"b", 10, 0}, {"c", 0, 10}}},
};

class TableLayoutTest : public testing::Test
{
protected:
    testsupport::TempDir dir;

    // Wraps the table in the root "dialog", so the layouts find it under dialog/talk_table, and
    // returns the full name of the file.
    std::string write(const std::string& name, const std::string& table)
    {
        const std::string file = dir.file(name);
        testsupport::write_file(file, "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<dialog>" + table +
                                          "</dialog>\n");
        return file;
    }
};

} // namespace

// Binds each case's contents in their order and arranges once. In the centring case the column is
// 10 wide and the content 7, and halving each in whole numbers gives 5 - 3 = 2, where halving the
// difference would give 1.
TEST_F(TableLayoutTest, PlacesContentsByTheTable)
{
    int number = 0;
    for (const LayoutCase& layout_case : kCases)
    {
        SCOPED_TRACE(layout_case.what);
        // Each case has a file name of its own, because a file once read is not read again and a
        // shared name would bring back the first table.
        const std::string file = write("table" + std::to_string(++number) + ".xml", layout_case.table);
        // The spots live outside the inner block, since the layout refers to them until its
        // destructor has run.
        std::map<std::string, std::unique_ptr<BasicSpot>> spots;
        {
            TableLayout layout(file, "dialog/talk_table");
            for (const Content& content : layout_case.contents)
            {
                auto& spot = spots[content.cell] = std::make_unique<BasicSpot>();
                spot->set_dimensions({content.width, content.height});
                spot->set_position({-1, -1});
                layout.bind_spot(*spot, content.cell);
            }
            layout.arrange();
        }
        // In the case of the align words, "a" keeps right from its row and takes bottom from
        // itself: in a cell of 30 by 20 its 10 by 10 lands at 20, 10.
        for (const Placed& placed : layout_case.expected)
            EXPECT_EQ(spots.at(placed.cell)->position(), (Point2<int>(placed.x, placed.y))) << placed.cell;
    }
}

TEST_F(TableLayoutTest, ControlsArePlacedLikeSpotsAndABindingReplacesTheOther)
{
    const std::string file = write("controls.xml", R"(<talk_table><r><c cn="a" align="right"/></r>
        <r><c cn="b"/></r></talk_table>)");
    Control control;
    control.set_dimensions({10, 10});
    BasicSpot spot;
    spot.set_dimensions({40, 5});
    BasicSpot replaced;
    replaced.set_dimensions({90, 90});
    replaced.set_position({-1, -1});
    TableLayout layout(file, "dialog/talk_table");
    layout.bind_spot(replaced, "a");
    // The second binding takes the cell from `replaced`, whose width of 90 then no longer counts
    // for the column.
    layout.bind_control(control, "a");
    layout.bind_spot(spot, "b");
    layout.arrange();
    // The spot makes the column 40 wide, so the control, 10 wide and aligned right, starts at 30.
    // Its height of 10 puts the second row at y 10.
    EXPECT_EQ(control.position(), (Point2<int>(30, 0)));
    EXPECT_EQ(spot.position(), (Point2<int>(0, 10)));
    EXPECT_EQ(replaced.position(), (Point2<int>(-1, -1)));
}

// The destructor arranges when something has been bound since the last `arrange`. A layout already
// arranged leaves later moves of its contents alone.
TEST_F(TableLayoutTest, LettingGoArrangesOnlyWhatWasBoundSinceTheLastArrange)
{
    const std::string file = write("lifetime.xml", R"(<talk_table position="3,4"><r><c cn="text"/></r></talk_table>)");
    BasicSpot spot;
    {
        TableLayout layout(file, "dialog/talk_table");
        layout.bind_spot(spot, "text");
    }
    EXPECT_EQ(spot.position(), (Point2<int>(3, 4))) << "the destructor arranges";
    {
        TableLayout layout(file, "dialog/talk_table");
        layout.bind_spot(spot, "text");
        layout.arrange();
        // Moved by hand after arranging; a second pass in the destructor would bring it back to 3,
        // 4.
        spot.set_position({50, 60});
    }
    EXPECT_EQ(spot.position(), (Point2<int>(50, 60))) << "arranged once is enough";
}

TEST_F(TableLayoutTest, AMissingFileOrNodeGivesAnEmptyTable)
{
    const std::string file = write("empty.xml", R"(<talk_table position="3,4"><r><c cn="a"/></r></talk_table>)");
    // A file that does not exist, a node that does not exist, and a node that exists but holds no
    // rows. The spot would stand at 3, 4 if the table had been used.
    for (const auto& [name, path] : {std::pair<std::string, std::string>{dir.file("missing.xml"), "dialog/talk_table"},
                                     {file, "dialog/other_table"},
                                     {file, "dialog/talk_table/r/c"}})
    {
        BasicSpot spot;
        spot.set_position({-1, -1});
        TableLayout layout(name, path);
        // Binding to a name the table lacks is allowed and has no effect.
        layout.bind_spot(spot, "a");
        layout.arrange();
        EXPECT_EQ(spot.position(), (Point2<int>(-1, -1))) << name << " " << path;
    }
}

TEST_F(TableLayoutTest, AFileIsReadOncePerRun)
{
    const std::string file = write("cached.xml", R"(<talk_table position="3,4"><r><c cn="a"/></r></talk_table>)");
    BasicSpot spot;
    // The temporary layout ends with this statement, and its destructor does the arranging.
    TableLayout(file, "dialog/talk_table").bind_spot(spot, "a");
    // The same name now holds another origin. The spot stays at 3, 4 and does not go to 30, 40,
    // because the table is kept from the first reading; a changed file shows only in a new run.
    write("cached.xml", R"(<talk_table position="30,40"><r><c cn="a"/></r></talk_table>)");
    TableLayout(file, "dialog/talk_table").bind_spot(spot, "a");
    EXPECT_EQ(spot.position(), (Point2<int>(3, 4)));
}
