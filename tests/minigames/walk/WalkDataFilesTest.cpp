// The walk game's wall and path files byte for byte: as the game writes
// them, the older wall layout, a path of an old version, the long count
// form, and damaged files that are refused without losing what was there.

#include "WalkFixture.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkCollisions.h"
#include "minigames/walk/WalkDataFiles.h"
#include "minigames/walk/WalkEnemyPath.h"

#include "support/HexBytes.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/Failure.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vantr::walk;
using testsupport::hex_bytes;

namespace {

// These 21 bytes, 17 for the name and 4 for the flags with the low byte first, open the files
// written in these tests.
const std::string kHeader = "76616e74723a3a696f3a3a53747265616d 02000000";  // "vantr::io::Stream", flags 2

// (1, 2)–(3, 4) opaque and (0.5, 10)–(10, 0.5) a fence.
const std::vector<WallSegment> kWalls{{{1, 2}, {3, 4}, true}, {{0.5f, 10}, {10, 0.5f}, false}};
// A wall takes 18 bytes: a version byte, four floats of 4 bytes and the opaque byte. Numbers are
// stored low byte first, so 1.0 appears as 0000803f.
const std::string kWallsBytes = kHeader + R"(
    01 02000000                                    # layout 1, two walls
    00 0000803f 00000040 00004040 00008040 01     # version, a, b, opaque
    00 0000003f 00002041 00002041 0000003f 00     # the fence
)";

// One point has a rotation and the other has none, and the path is closed, so a value lost on the
// way shows in a comparison. Each call makes a new object that a test may change freely.
std::shared_ptr<WalkEnemyPath> sample_path()
{
    auto path = std::make_shared<WalkEnemyPath>();
    path->points = {{{1, 2}, {{0.5f, 1}}}, {{3, 4}, {}}};
    path->circular = true;
    return path;
}

// One shared path record: "class vantr::walk::WalkEnemyPath", its data
// length and data, then the shared count "long" written as 0.
std::string path_record(const std::string& data_length, const std::string& data)
{
    // The class name is 32 bytes long, written as 20000000. The data length is passed in as hex
    // text and has to agree with the bytes of the data passed beside it.
    return R"(
        02000000 00000000 20000000
        636c6173732076616e74723a3a77616c6b3a3a57616c6b456e656d7950617468
    )" + data_length + data + R"(
        03000000 00000000 04000000 6c6f6e67 04000000 00000000
    )";
}

// The sizes add up to the length given with this data: 5 bytes for version and count, 22 for the
// first point with its one rotation, 13 for the second and 1 for the closing flag make 41, or 29
// in hex.
const std::string kPathData = R"(
    02 02000000                                    # version 2, two points
    00 0000803f 00000040 01000000 00 0000003f 0000803f
    00 00004040 00008040 00000000
    01                                             # circular
)";

// Each test gets a folder of its own, so the fixed file names do not collide and a file is missing
// until the test writes it.
class WalkDataFilesTest : public ::testing::Test
{
protected:
    // The screen size the path points are checked against, at its defaults.
    WalkDataFilesTest() { vantr::lumora::app_config().load_values(); }

    std::string path(const char* name) const { return folder.file(name); }
    void write(const char* name, const std::string& bytes) const { testsupport::write_file(path(name), bytes); }
    std::string read(const char* name) const { return testsupport::read_file(path(name)); }

    testsupport::TempDir folder;
};

TEST_F(WalkDataFilesTest, WallsAreWrittenWithALayoutFlagAndEighteenBytesAWall)
{
    WalkDataFiles::save_obstacles(path("obstacles.dat"), kWalls);
    // Comparing the bytes as well as loading them back catches a change made to writer and reader
    // alike, which a round trip alone would let through.
    EXPECT_EQ(read("obstacles.dat"), hex_bytes(kWallsBytes));
    std::vector<WallSegment> loaded;
    ASSERT_TRUE(WalkDataFiles::load_obstacles(path("obstacles.dat"), loaded));
    EXPECT_EQ(loaded, kWalls);
}

TEST_F(WalkDataFilesTest, OlderWallsAndLongCountsLoad)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<WallSegment> walls;
    };
    // In the older layout the flag is 0 and a wall is just its four floats, 16 bytes, so opaque is
    // filled in as true. In the long form feffffff is -2 as a signed number, and the real count
    // follows in the next four bytes.
    const Case cases[] = {
        {"older layout: plain lines, all opaque",
         kHeader + "00 02000000 0000803f 00000040 00004040 00008040 0000003f 00002041 00002041 0000003f",
         {{{1, 2}, {3, 4}, true}, {{0.5f, 10}, {10, 0.5f}, true}}},
        {"the count -2 and the real count after it",
         kHeader + "01 feffffff 01000000 00 0000803f 00000040 00004040 00008040 00",
         {{{1, 2}, {3, 4}, false}}},
        {"no walls", kHeader + "01 00000000", {}},
    };
    for (const Case& c : cases) {
        write("obstacles.dat", hex_bytes(c.bytes));
        // The list starts with a wall in it, so loading has to replace what is there and not add
        // to it. The file without walls must empty it.
        std::vector<WallSegment> loaded{{{9, 9}, {8, 8}, true}};
        ASSERT_TRUE(WalkDataFiles::load_obstacles(path("obstacles.dat"), loaded)) << c.what;
        EXPECT_EQ(loaded, c.walls) << c.what;
    }
}

TEST_F(WalkDataFilesTest, PathsAreSharedRecordsOfVersionTwo)
{
    WalkDataFiles::save_enemies(path("enemies.dat"), {sample_path()});
    EXPECT_EQ(read("enemies.dat"), hex_bytes(kHeader + "00 01000000" + path_record("29000000", kPathData)));
    WalkDataFiles::Paths loaded;
    ASSERT_TRUE(WalkDataFiles::load_enemies(path("enemies.dat"), loaded));
    ASSERT_EQ(loaded.size(), 1u);
    // The paths themselves are compared, not the pointers, since loading creates new objects.
    EXPECT_EQ(*loaded[0], *sample_path());
}

TEST_F(WalkDataFilesTest, APathOfAnOlderVersionLoadsEmpty)
{
    // The data is a single byte, version 1, with a length of 1 to match.
    write("enemies.dat", hex_bytes(kHeader + "00 01000000" + path_record("01000000", "01")));
    const testsupport::ProcessLog log;
    WalkDataFiles::Paths loaded;
    ASSERT_TRUE(WalkDataFiles::load_enemies(path("enemies.dat"), loaded));
    // The old path keeps its place in the list but has no points, and the log says so once. The
    // file as a whole still counts as loaded.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(loaded[0]->points.empty());
    EXPECT_FALSE(loaded[0]->circular);
    EXPECT_EQ(log.count("EXPECT: "), 1u);
}

TEST_F(WalkDataFilesTest, APointOffTheScreenIsKeptAndReported)
{
    auto off = sample_path();
    // The check asks for x below the screen width, so with the default screen 1024 is the first
    // column outside.
    off->points[1].pos = {1024, 10};
    WalkDataFiles::save_enemies(path("enemies.dat"), {off});
    const testsupport::ProcessLog log;
    WalkDataFiles::Paths loaded;
    WalkDataFiles::load_enemies(path("enemies.dat"), loaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->points[1].pos, off->points[1].pos);
    EXPECT_EQ(log.count("EXPECT: p.pos.x() < cfg_screen_lx() && p.pos.y() < cfg_screen_ly()"), 1u);
}

TEST_F(WalkDataFilesTest, MissingFilesLoadNothingAndDamagedOnesAreRefusedNamingTheFile)
{
    // Both lists start filled, so a loader that cleared them before it failed would be noticed.
    std::vector<WallSegment> walls = kWalls;
    WalkDataFiles::Paths paths{sample_path()};
    // A missing file is an ordinary case and returns false, whereas a damaged one throws.
    EXPECT_FALSE(WalkDataFiles::load_obstacles(path("obstacles.dat"), walls));
    EXPECT_FALSE(WalkDataFiles::load_enemies(path("enemies.dat"), paths));

    const std::string good = hex_bytes(kWallsBytes);
    // The four files are one byte short of the last opaque flag, cut inside the header, empty, and
    // whole up to a count of over two billion walls that do not follow.
    for (const std::string& bad : {good.substr(0, good.size() - 1), good.substr(0, 10), std::string(),
                                   hex_bytes(kHeader + "01 ffffff7f")}) {
        write("obstacles.dat", bad);
        try {
            WalkDataFiles::load_obstacles(path("obstacles.dat"), walls);
            ADD_FAILURE() << "a damaged file of " << bad.size() << " bytes loaded";
        } catch (const vantr::io::Failure& failure) {
            // The message has to carry the full path, as it is what tells the user which file to
            // look at.
            EXPECT_NE(std::string(failure.what()).find(path("obstacles.dat")), std::string::npos) << failure.what();
        }
        EXPECT_EQ(walls, kWalls);
    }
    const std::string good_paths = hex_bytes(kHeader + "00 01000000" + path_record("29000000", kPathData));
    // The record ends with 24 bytes for the shared count. Cutting 20 of them leaves the path's own
    // data whole, and the file is refused all the same.
    write("enemies.dat", good_paths.substr(0, good_paths.size() - 20));
    EXPECT_THROW(WalkDataFiles::load_enemies(path("enemies.dat"), paths), vantr::io::Failure);
    // The path put in at the start is still there.
    ASSERT_EQ(paths.size(), 1u);
}

TEST_F(WalkDataFilesTest, AFailedSaveKeepsTheOldFile)
{
    write("obstacles.dat", "old");
    // A folder with a file in it takes the temporary file's name, so the save fails while writing
    // there, before the old file is replaced.
    testsupport::write_file(path("obstacles.dat.tmp") + "/blocker", "a folder where the temporary file goes");
    EXPECT_THROW(WalkDataFiles::save_obstacles(path("obstacles.dat"), kWalls), vantr::io::Failure);
    EXPECT_EQ(read("obstacles.dat"), "old");
}

using WalkStartTest = WalkFixture;

TEST_F(WalkStartTest, AGameWithDamagedFilesStartsWithoutThemAndSaysWhichFile)
{
    const std::string good_walls = hex_bytes(kWallsBytes);
    // Both files are in place before start(), which reads them. The walls lose their last 3 bytes,
    // and the enemies file promises five paths and holds none.
    testsupport::write_file(folder.file("obstacles.dat"), good_walls.substr(0, good_walls.size() - 3));
    testsupport::write_file(folder.file("enemies.dat"), hex_bytes(kHeader + "00 05000000"));
    const testsupport::ProcessLog log;
    // The loaders throw for such files, but the game catches that, logs the name and goes on.
    ASSERT_NO_THROW(start());
    EXPECT_TRUE(game->collisions().segments().empty());
    // The one person is the hero; no enemy was made from the damaged file.
    EXPECT_EQ(game->persons().size(), 1u);
    EXPECT_EQ(log.count(folder.file("obstacles.dat") + "' is damaged"), 1u);
    EXPECT_EQ(log.count(folder.file("enemies.dat") + "' is damaged"), 1u);
}

} // namespace
