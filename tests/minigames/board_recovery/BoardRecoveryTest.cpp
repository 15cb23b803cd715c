// The board-recovery game's settings and completion on catalogues of its own.

#include "minigames/board_recovery/BoardRecovery.h"
#include "minigames/board_recovery/BoardRecoverySettings.h"

#include "support/TempDir.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using vantr::board_recovery::BoardRecovery;
using vantr::board_recovery::BoardRecoverySettings;
using vantr::math::Point2;

namespace {

// Feeds small XML entries to the settings reader and the game, checking limits, truncation, where
// the list of lines ends and the delay before completion. The helper wraps an entry in the
// catalogue's root, writes it to a temporary file, loads that and reads the entry named "board",
// so the text passed in must be a board element. Exceptions from the settings reader pass through
// to the caller, which the refusal test relies on.
std::shared_ptr<BoardRecoverySettings> read(const std::string& entry)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"), "<mini_games>" + entry + "</mini_games>");
    vantr::lumora::XmlAttributesReader document;
    EXPECT_TRUE(document.load(dir.file("mini_games.xml")));
    return std::make_shared<BoardRecoverySettings>(document, "board", [] { return Point2<int>{}; });
}

} // namespace

TEST(BoardRecoverySettings, BrushSizesThatAreNotSizesAreRefused)
{
    // One value lies just above the limit and one far beyond the range of an int.
    for (const char* size : {"4097", "1e30"}) {
        try {
            read(std::string(R"(<board brush_size=")") + size + R"("/>)");
            ADD_FAILURE() << size << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Board-recovery game \"board\": brush_size is not a size up to 4096 pixels")
                << size;
        }
    }
    // The limit itself is accepted.
    EXPECT_FLOAT_EQ(read(R"(<board brush_size="4096"/>)")->brush_size, 4096.0f);
}

TEST(BoardRecoverySettings, LinesEndAtTheFirstWithoutBothEnds)
{
    // line1 lacks just its lamp position and is kept. line2 lacks its second end, which closes the
    // list, so the complete line3 is not read either.
    const auto settings = read(R"(<board graphics_dir="g" end_graphics_source="g/end" brush_size="12.5"><lines>
        <line0 end0_position="10.7;20" end1_position="30;-40.9" indicator_pos="5;6"/>
        <line1 end0_position="1;2" end1_position="3;4"/>
        <line2 end0_position="1;2"/>
        <line3 end0_position="1;2" end1_position="3;4" indicator_pos="5;6"/>
      </lines></board>)");
    EXPECT_EQ(settings->graphics_dir, "g");
    EXPECT_EQ(settings->end_graphics_source, "g/end");
    EXPECT_FLOAT_EQ(settings->brush_size, 12.5f);
    ASSERT_EQ(settings->lines.size(), 2u);
    EXPECT_EQ(settings->lines[0].end0, (Point2<int>{10, 20})) << "truncated towards zero";
    // -40.9 becomes -40; rounding down would give -41.
    EXPECT_EQ(settings->lines[0].end1, (Point2<int>{30, -40}));
    EXPECT_EQ(settings->lines[0].indicator, (Point2<int>{5, 6}));
    EXPECT_EQ(settings->lines[1].indicator, (Point2<int>{0, 0})) << "a missing lamp position reads as the origin";
}

TEST(BoardRecovery, WithoutLinesCompletesAfterMoreThanOneSecond)
{
    struct Case
    {
        const char* what;
        const char* entry;
        // How many lines the settings hold, which can be more than the game builds: the second
        // case has one description but no line, as its picture does not load.
        std::size_t descriptions;
    };
    const Case cases[] = {
        {"no first line", R"(<board><lines><line0 end0_position="1;2"/></lines></board>)", 0},
        {"a line whose picture does not load is left out",
         R"(<board graphics_dir="nowhere"><lines><line0 end0_position="1;2" end1_position="3;4"/></lines></board>)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRecovery game;
        game.init(read(c.entry));
        EXPECT_EQ(game.settings().lines.size(), c.descriptions);
        // With no lines there is nothing left to trace, so the completion clock starts with the
        // first update.
        EXPECT_TRUE(game.lines().empty());
        EXPECT_FALSE(game.is_complete());
        // Two halves add up to exactly 1.0 in floating point, so the boundary itself is tested:
        // 1.0 does not complete the game, while 1.01 does.
        game.update(0.5f);
        game.update(0.5f);
        EXPECT_FLOAT_EQ(game.completion_time(), 1.0f);
        EXPECT_FALSE(game.is_complete()) << "exactly one second is not enough";
        game.update(0.01f);
        EXPECT_TRUE(game.is_complete());
    }
}
