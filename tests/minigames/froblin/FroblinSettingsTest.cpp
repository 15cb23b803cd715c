// The falling-lines settings reader on small catalogue entries: the values
// under the game's id, and the boards it refuses.

#include "minigames/froblin/FroblinSettings.h"

#include "support/TempDir.h"
#include "lumora/XmlAttributesReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using vantr::froblin::FroblinSettings;

namespace {

// Three elements are the fewest the reader accepts, so an entry ending in them can be refused for
// its board or consume values and not for its types. Only element0 has a disappear state; its two
// values are read back at index 3 of the per-state arrays.
const std::string kTypes = R"(<element0 id="a"><states><disappear rows_in_animation="6" animation_time="0.5"/></states>
    </element0><element1 id="b"/><element2 id="c"/>)";

// Each call overwrites the same file in the folder, so one TempDir serves a whole table of
// entries. The entry goes under f1, the id the tests pass to FroblinSettings.
vantr::lumora::XmlAttributesReader catalogue(const testsupport::TempDir& folder, const std::string& entry)
{
    const std::string path = folder.file("mini_games.xml");
    testsupport::write_file(path, "<mini_games><f1>" + entry + "</f1></mini_games>");
    vantr::lumora::XmlAttributesReader reader;
    reader.load(path);
    return reader;
}

} // namespace

TEST(FroblinSettingsReader, ReadsTheEntryUnderItsId)
{
    testsupport::TempDir folder;
    const FroblinSettings settings(
        catalogue(folder, R"(<board pos="10.7;20" rows_cols="2;5"/><consume num="3" dist_start="4"/>
            <elements><states><normal1 time_interval="1.5;4"/></states></elements>)" +
                              kTypes + R"(<element4 id="after a gap"/>)"),
        "f1", {}, {});
    // The fraction of 10.7 is dropped; rounding would give 11.
    EXPECT_EQ(settings.board_pos, (vantr::math::Point2<int>{10, 20}));
    EXPECT_EQ(settings.rows(), 2);
    EXPECT_EQ(settings.columns(), 5);
    EXPECT_EQ(settings.consume_num, 3u);
    EXPECT_EQ(settings.dist_start, 4u);
    // The entry sets neither this value nor the next, so both must come out as zero.
    EXPECT_EQ(settings.dist_finish, 0u);
    EXPECT_EQ(settings.num_consume_for_complete, 0u);
    EXPECT_EQ(settings.normal1_interval, (vantr::math::Point2<float>{1.5f, 4.0f}));
    // With element3 absent the list ends at three and element4 is not taken. The assert also
    // guards the indexing below.
    ASSERT_EQ(settings.element_types.size(), 3u);
    EXPECT_EQ(settings.element_types[0].rows_in_animation[3], 6);
    EXPECT_FLOAT_EQ(settings.element_types[0].animation_time[3], 0.5f);
}

TEST(FroblinSettingsReader, RefusesBoardsTheGameCannotPlay)
{
    testsupport::TempDir folder;
    const struct
    {
        // A lone "7" must be refused just like zero rows. 257 is one past the largest side, and
        // 1e30, far beyond the range of an int, must get that same message.
        std::string entry;
        const char* message;
    } cases[] = {
        {R"(<board rows_cols="7;7"/><consume num="3"/><element0 id="a"/><element1 id="b"/>)",
         "fewer than three element types"},
        {R"(<board rows_cols="7;7"/><consume num="1"/>)" + kTypes, "consume/@num must be at least 2"},
        {R"(<board rows_cols="0;7"/><consume num="3"/>)" + kTypes, "the board has no cells"},
        {R"(<board rows_cols="7"/><consume num="3"/>)" + kTypes, "the board has no cells"},
        {R"(<board rows_cols="7;257"/><consume num="3"/>)" + kTypes, "the board is larger than 256 cells a side"},
        {R"(<board rows_cols="1e30;7"/><consume num="3"/>)" + kTypes, "the board is larger than 256 cells a side"},
    };
    for (const auto& c : cases)
    {
        try
        {
            FroblinSettings settings(catalogue(folder, c.entry), "f1", {}, {});
            ADD_FAILURE() << c.message;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
            // The message must also quote the game's id, so that a bad entry can be found in the
            // catalogue.
            EXPECT_THAT(e.what(), testing::HasSubstr("\"f1\""));
        }
    }
}
