// The level's ambience file: entries up to the first incomplete one, loops
// started at once and stopped with the player, timed sounds on play time.

#include "gui/level/LevelSoundsPlayer.h"

#include "platform/system/Rand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vantr::game::gui::LevelSoundsPlayer;

// The test sets the clock by hand through now, and played collects each sound the player starts.
// Both callbacks capture the fixture, so a player must not outlive it.
class Ambience : public testing::Test
{
protected:
    LevelSoundsPlayer make()
    {
        return LevelSoundsPlayer([this] { return now; },
                                 [this](const std::string& name, bool loop) {
                                     played.push_back(name + (loop ? " loop" : ""));
                                     // A fixed handle other than 0, which tells an entry that was
                                     // started from one that was not.
                                     return 7;
                                 });
    }
    std::string write(const std::string& sounds)
    {
        // Each call overwrites the same file, so a test has one ambience file at a time.
        const std::string path = folder.file("amb.xml");
        testsupport::write_file(path, "<root><sounds>" + sounds + "</sounds></root>");
        return path;
    }

    testsupport::TempDir folder;
    float now = 0.0f;
    std::vector<std::string> played;
};

TEST_F(Ambience, EntriesEndAtTheFirstIncompleteOneAndLoopsStartAtOnce)
{
    LevelSoundsPlayer player = make();
    player.init(write("<sound0 fname=\"wind\" looped=\"true\" time_interval=\"0;0\"/>"
                      "<sound1 fname=\"owl\" looped=\"false\" time_interval=\"3;8\"/>"
                      "<sound2 fname=\"creak\" time_interval=\"1;2\"/>"
                      "<sound3 fname=\"bell\" looped=\"false\" time_interval=\"1;2\"/>"));
    // sound2 lacks its looped attribute, so reading ends there: the complete sound3 is dropped
    // too, and two entries remain.
    ASSERT_EQ(player.entries().size(), 2u);
    // The loop starts inside init, with no update, while the timed owl has not sounded yet.
    EXPECT_EQ(played, std::vector<std::string>{"data//sound//game//amb//wind loop"});
    EXPECT_EQ(player.entries()[0].handle, 7);
    EXPECT_EQ(player.entries()[1].handle, 0);
    EXPECT_FLOAT_EQ(player.entries()[1].interval_min, 3.0f);
    EXPECT_FLOAT_EQ(player.entries()[1].interval_max, 8.0f);
    // The clock stands at 0, so the first time falls within the interval itself; it is drawn at
    // random, hence a range and not a value.
    EXPECT_GE(player.entries()[1].next_time, 3.0f);
    EXPECT_LE(player.entries()[1].next_time, 8.0f);
}

// A restarted level reads its ambience again: the entries of the last start
// are gone, not doubled.
TEST_F(Ambience, ReadingAgainReplacesTheEntries)
{
    LevelSoundsPlayer player = make();
    const std::string file = write("<sound0 fname=\"wind\" looped=\"false\" time_interval=\"3;8\"/>");
    player.init(file);
    player.init(file);
    EXPECT_EQ(player.entries().size(), 1u);
}

// Equal ends of the interval, 5;5, take the chance out of the schedule. The clock runs from 0 to
// 25 in steps of 0.25, which floats hold exactly, so the plays can be compared for equality: the
// first comes on the tick at 5.0, the next at 10.0.
TEST_F(Ambience, ATimedSoundPlaysOnPlayTimeAndIsScheduledAgain)
{
    LevelSoundsPlayer player = make();
    player.init(write("<sound0 fname=\"owl\" looped=\"0\" time_interval=\"5;5\"/>"));
    std::vector<float> plays;
    for (int tick = 0; tick <= 100; ++tick) {
        now = float(tick) * 0.25f;
        const std::size_t before = played.size();
        player.update();
        if (played.size() != before)
            plays.push_back(now);
    }
    EXPECT_EQ(plays, (std::vector<float>{5.0f, 10.0f, 15.0f, 20.0f, 25.0f}));
    // The play at 25 has already moved the schedule on, so a second update at the same time finds
    // nothing due.
    now = 25.0f;
    player.update();
    EXPECT_EQ(played.size(), 5u) << "play time standing still plays nothing more";
}

TEST_F(Ambience, AFileThatDoesNotLoadGivesNoAmbience)
{
    LevelSoundsPlayer player = make();
    player.init(folder.file("missing.xml"));
    // The second file exists but breaks off inside a tag, so it fails in parsing where the first
    // failed in opening. The same player reads both.
    testsupport::write_file(folder.file("bad.xml"), "<sounds><sound0");
    player.init(folder.file("bad.xml"));
    EXPECT_TRUE(player.entries().empty());
    EXPECT_TRUE(played.empty());
}

} // namespace
