// The pipe-connection game on small catalogues of its own, without a host:
// no pictures, so a piece lifts and lowers at its own size: the lift ends in
// the first update after a press, the empty turning sheet in the second and
// the lowering in the third.

#include "minigames/pipe/PipeConnection.h"
#include "minigames/pipe/PipeElement.h"
#include "minigames/pipe/PipeSettings.h"

#include "platform/system/Rand.h"
#include "support/TempDir.h"
#include "vantr/Exception.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

using vantr::math::Point2;
using vantr::pipe::PipeConnection;
using vantr::pipe::PipeElement;
using vantr::pipe::PipeSettings;

namespace {

// Pieces of 10 x 10 pixels from (100, 50): a tap (one open end up) and a
// straight (a passage up-down).
const std::string kPieces = R"(<pipe><elements size="10;10" time_up="0.1" time_down="0.1" time_activation="2">
    <element0 id="tap" connection0="U"/>
    <element1 id="straight" connection0="UD"/>
    <element2 id="corner" connection0="UR" connection1="L"/>
  </elements></pipe>)";

// One row: a tap facing right, a turnable straight, a tap facing left.
const std::string kRow = R"(<row><board pos="100;50" rows_cols="1;3">
    <need_connect0 cell0="0;0" cell1="0;2"/>
    <cell_0_0 element_id="tap" situation="1"/>
    <cell_0_1 element_id="straight"/>
    <cell_0_2 element_id="tap" situation="3"/>
  </board></row>)";

// Runs the pipe game on tiny boards: a test's entries become a catalogue file, then settings, then
// a started game, which is driven by presses and updates. The settings hold callbacks into this
// fixture, so the game sees the pointer through the shared cursor and reports turns into
// turn_notices. Set the cursor before the press or update that should see it, and let no game or
// settings outlive the fixture. Tests then check orientations, states, light and whether the water
// connects.
class PipeGame : public testing::Test
{
protected:
    // Puts the shared piece types in front of the test's own entries, then parses the entry named
    // by id. Each call overwrites the same file, which is fine because the document is parsed
    // before the function returns.
    std::shared_ptr<PipeSettings> read(const std::string& entries, const std::string& id)
    {
        testsupport::write_file(m_dir.file("mini_games.xml"), "<mini_games>" + kPieces + entries + "</mini_games>");
        vantr::lumora::XmlAttributesReader document;
        // Only EXPECT fits here, since the function returns a value; after a failed load it still
        // goes on to build the settings.
        EXPECT_TRUE(document.load(m_dir.file("mini_games.xml")));
        return std::make_shared<PipeSettings>(
            document, id, [this] { return cursor; }, [this] { ++turn_notices; });
    }

    // init deals the turnable pieces at random, so a test that needs a repeatable deal calls
    // platform::srand before this, and one that needs a known orientation sets it afterwards.
    std::unique_ptr<PipeConnection> start(const std::string& entries, const std::string& id)
    {
        auto game = std::make_unique<PipeConnection>();
        game->init(read(entries, id));
        return game;
    }

    // Presses on the cell with the left or right button, then two updates:
    // drawn without 3D, the first ends the lift, and the second the turn of
    // a piece without a turning sheet, with its lowering.
    void turn(PipeConnection& game, Point2<int> cell, bool clockwise = true)
    {
        // Aims at the middle of a 10 x 10 cell on a board at (100, 50): cell (1, 0) gives (115,
        // 55). Boards with another pos or piece size would need other numbers.
        cursor = {100 + cell.x * 10 + 5, 50 + cell.y * 10 + 5};
        clockwise ? game.on_select_press() : game.on_context_press();
        for (int i = 0; i < 2; ++i)
            game.update(0.01f);
    }

    testsupport::TempDir m_dir;
    // The callback reads this each time it is called, so a test moves the pointer just by
    // assigning here.
    Point2<int> cursor{0, 0};
    int turn_notices = 0;
};

} // namespace

TEST_F(PipeGame, ReadsTheBoardAndThePieceTypes)
{
    // need_connect1 is left out on purpose, so need_connect2 is never reached although it is
    // complete.
    const auto settings = read(kRow + R"(<gap><board rows_cols="2;1">
        <need_connect0 cell0="0;0" cell1="1;0"/><need_connect2 cell0="0;0" cell1="1;0"/>
        <cell_0_0 element_id="corner" situation="0"/><cell_1_0 element_id="pump" situation="-2"/>
      </board></gap>)", "gap");
    EXPECT_EQ(settings->piece_size, (Point2<int>{10, 10}));
    ASSERT_EQ(settings->element_types.size(), 3u);
    // Sides count clockwise from up: U is 0, R 1, D 2, L 3. "UR" therefore becomes the passage (0,
    // 1), and the single letter "L" the open end 3.
    EXPECT_EQ(settings->element_types[2].passages, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(settings->element_types[2].open_ends, std::vector<int>{3});
    ASSERT_EQ(settings->need_connect.size(), 1u) << "the list ends at the first missing number";
    EXPECT_EQ(settings->need_connect[0].second, (Point2<int>{0, 1})) << "row;column read as (column, row)";
    ASSERT_EQ(settings->cells.size(), 2u);
    EXPECT_EQ(settings->cells[0].type, 2);
    EXPECT_EQ(settings->cells[0].situation, 0);
    EXPECT_EQ(settings->cells[1].type, 0) << "an unknown type name is the first type";

    PipeConnection game;
    game.init(settings);
    EXPECT_FALSE(game.element({0, 0})->turnable()) << "situation 0 is a fixed piece facing its own sides";
    EXPECT_EQ(game.element({0, 0})->orientation(), 0);
    EXPECT_TRUE(game.element({0, 1})->turnable()) << "a negative situation turns";
    // Column 0 has only rows 0 and 1, so row 2 lies off the board and yields null.
    EXPECT_EQ(game.element({0, 2}), nullptr);

    testsupport::write_file(m_dir.file("bad.xml"), R"(<mini_games><pipe><elements>
        <element0 id="odd" connection0="UX"/></elements></pipe></mini_games>)");
    vantr::lumora::XmlAttributesReader bad;
    ASSERT_TRUE(bad.load(m_dir.file("bad.xml")));
    try {
        // The document has no entry "any", yet the error expected is the one about the piece
        // types, so the bad letter must be met first.
        PipeSettings(bad, "any", {}, {});
        FAIL() << "a side letter outside U, R, D, L";
    } catch (const vantr::Exception& error) {
        EXPECT_STREQ(error.what(), "UNREACHABLE POINT REACHED: pipe/elements/element0/@connection0 \"UX\"");
    }
}

TEST_F(PipeGame, FixedPiecesFaceTheirSituationInWholeTurnsAndOversizedBoardsAreRefused)
{
    // Fixed pieces take the situation modulo 4: 4 gives 0, 5 gives 1, and 2147483647, which is 4 *
    // 536870911 + 3, gives 3. The -1 marks a turnable piece, whose orientation is dealt at random
    // and so is not compared.
    for (const auto& [situation, orientation] :
         {std::pair{"4", 0}, std::pair{"5", 1}, std::pair{"-5", -1}, std::pair{"2147483647", 3}}) {
        const auto game = start(std::string(R"(<one><board rows_cols="1;1"><cell_0_0 element_id="tap" situation=")") +
                                    situation + R"("/></board></one>)",
                                "one");
        const PipeElement& piece = *game->element({0, 0});
        EXPECT_EQ(piece.turnable(), orientation < 0) << situation;
        if (orientation >= 0) {
            EXPECT_EQ(piece.orientation(), orientation) << situation;
        }
    }
    // 257 is one past the limit for rows, 100000 breaks it for columns alone, and 1e30 does not
    // fit an int, so it must be refused and not wrapped into a small size.
    for (const char* rows_cols : {"257;1", "1;100000", "1e30;1e30"}) {
        try {
            read(std::string(R"(<big><board rows_cols=")") + rows_cols + R"("/></big>)", "big");
            ADD_FAILURE() << rows_cols << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Pipe game \"big\": the board is larger than 256 cells a side") << rows_cols;
        }
    }
}

TEST_F(PipeGame, TurnsAQuarterEachWayAndOnlyTurnablePiecesTurn)
{
    auto game = start(kRow, "row");
    PipeElement& straight = *game->element({1, 0});
    // Replaces the random deal, so the orientations listed below start from a known 0.
    straight.set_orientation(0);
    EXPECT_EQ(straight.lift_min(), 1.0f) << "without its pictures a piece lifts at its own size";
    struct Step
    {
        Point2<int> cell;
        bool clockwise;
        int straight_orientation;
        int notices;
    };
    // The steps build on one another: the straight goes 0, 1, 2 and back to 1 with a notice for
    // each turn, then the last two presses leave both numbers as they were.
    const Step steps[] = {
        {{1, 0}, true, 1, 1},
        {{1, 0}, true, 2, 2},
        {{1, 0}, false, 1, 3},
        {{0, 0}, true, 1, 3},   // the fixed tap ignores presses
        {{5, 0}, true, 1, 3},   // off the board
    };
    for (const Step& step : steps) {
        turn(*game, step.cell, step.clockwise);
        EXPECT_EQ(straight.orientation(), step.straight_orientation);
        EXPECT_EQ(turn_notices, step.notices);
        EXPECT_TRUE(straight.resting()) << "a turn ends in two updates";
    }
    EXPECT_EQ(game->element({0, 0})->orientation(), 1);
}

TEST_F(PipeGame, WaterRunsOnlyThroughRestingPiecesAndLightsThem)
{
    auto game = start(kRow, "row");
    PipeElement& straight = *game->element({1, 0});
    // At 0 the passage runs up-down and misses both taps; one quarter turn lays it along the row
    // and joins them.
    straight.set_orientation(0);
    EXPECT_FALSE(game->is_complete());
    turn(*game, {1, 0});
    ASSERT_EQ(straight.orientation(), 1);
    EXPECT_TRUE(game->is_complete());
    EXPECT_FLOAT_EQ(game->element({2, 0})->light(), 255.0f) << "the second cell lights at once";
    // The turn's second update already lights the piece, because it comes to rest within it: 0.01
    // s of the 2 s time_activation gives 255 * 0.01 / 2, about 1.28.
    EXPECT_FLOAT_EQ(straight.light(), 0.01f * 255.0f / 2.0f) << "others light over the lighting time, once resting";
    EXPECT_FLOAT_EQ(game->element({0, 0})->light(), 0.0f) << "the source is lit only by water coming back";

    cursor = {115, 55};
    // Pressed directly and not through turn(), so that the states between the two updates can be
    // checked.
    game->on_select_press();  // lifting: the piece in motion blocks the water
    EXPECT_EQ(straight.state(), PipeElement::state_lifting);
    EXPECT_FALSE(game->is_complete());
    EXPECT_FALSE(game->reached_by_water({2, 0}));
    game->update(0.01f);
    EXPECT_EQ(straight.state(), PipeElement::state_turning);
    EXPECT_FALSE(game->is_complete());
    game->update(0.01f);
    EXPECT_TRUE(straight.resting()) << "lowered in the update that ends the turn";
    EXPECT_EQ(straight.orientation(), 2);
    EXPECT_FALSE(game->is_complete());
    // The light gained earlier is gone at once; it does not fade over the lighting time.
    EXPECT_FLOAT_EQ(straight.light(), 0.0f);
}

TEST_F(PipeGame, AsksForTheTurningCursorOverATurnablePiece)
{
    auto game = start(kRow, "row");
    struct Case
    {
        Point2<int> cursor;
        int kind;
    };
    // The row covers x from 100 to 130. The four points are the turnable straight, a fixed tap,
    // one pixel before the left edge and one just past the right edge.
    for (const Case& c : {Case{{115, 55}, 1}, Case{{105, 55}, 0}, Case{{99, 55}, 0}, Case{{131, 55}, 0}}) {
        cursor = c.cursor;
        game->update(0.01f);
        EXPECT_EQ(game->cursor(), c.kind) << c.cursor.x << ";" << c.cursor.y;
    }

    // Cells without size have nothing under the cursor.
    auto flat = std::make_unique<PipeConnection>();
    auto settings = read(kRow, "row");
    // With no width, finding the column would mean dividing by zero. The cursor below sits on the
    // board's left edge and within its height, so only the missing width can rule out a cell.
    settings->piece_size = {0, 10};
    flat->init(settings);
    cursor = {100, 55};
    EXPECT_FALSE(flat->cell_under_cursor().has_value());
}

TEST_F(PipeGame, ASolvedStartIsDealtAgainAtMostTenTimes)
{
    // The straight joins the taps at two of its four orientations, so a single deal would often
    // come out solved; forty seeds make a missing redeal show up.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        platform::srand(seed);
        EXPECT_FALSE(start(kRow, "row")->is_complete()) << "seed " << seed;
    }

    // Without required connections every deal is solved: one draw for the
    // piece, then ten deals of one draw each, and the board stays solved.
    const std::string always = R"(<free><board pos="0;0" rows_cols="1;1"><cell_0_0 element_id="straight"/></board></free>)";
    platform::srand(99);
    auto game = start(always, "free");
    // The first number drawn after the start marks how far init advanced the generator. Reseeding
    // and skipping 1 + 10 draws must lead to the same number, so more or fewer deals would shift
    // it.
    const int next = platform::rand();
    platform::srand(99);
    for (int i = 0; i < 11; ++i)
        platform::rand();
    EXPECT_EQ(platform::rand(), next);
    EXPECT_TRUE(game->is_complete());
}
