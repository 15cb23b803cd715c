// The music playlist against a scripted music interface: order, fades,
// reaping of faded tracks, pause, modes and tracks that do not load.

#include "LumoraTestApp.h"
#include "TestFolder.h"

#include "lumora/MusicPlaylist.h"

#include "framework/resources/PakInterface.h"
#include "framework/sound/DSoundManager.h"
#include "platform/system/Rand.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using lumoratest::ScriptedMusic;
using vantr::lumora::MusicPlaylist;

namespace {

class Playlist : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<lumoratest::LumoraTestApp>();
        app->StartSound();
        music = &app->StartMusic();
        music->mLoadable = {"a.ogg", "b.ogg", "c.ogg"};
        testsupport::write_file(dir.path() / "list.txt", "a.ogg\nb.ogg\r\n\nc.ogg\r");
        ASSERT_TRUE(playlist.load("list.txt"));
        playlist.set_fade_in_speed(0.01);
        playlist.set_fade_out_speed(0.02);
    }

    // The id of the track playing last.
    int current() const { return *std::max_element(music->mPlaying.begin(), music->mPlaying.end()); }

    bool called(const std::string& call) const
    {
        return std::find(music->mCalls.begin(), music->mCalls.end(), call) != music->mCalls.end();
    }

    lumoratest::TestFolder folder;
    testsupport::TempDir& dir = folder.dir;
    std::unique_ptr<lumoratest::LumoraTestApp> app;
    ScriptedMusic* music = nullptr;
    MusicPlaylist playlist;
};

} // namespace

TEST_F(Playlist, TracksPlayInOrderOnceEachAndComeRound)
{
    EXPECT_EQ(playlist.file(), "list.txt");
    playlist.start();
    EXPECT_TRUE(playlist.is_playing());
    const int first = current();
    EXPECT_TRUE(called("fade in " + std::to_string(first) + " 0.010000 once"));
    for (int i = 0; i < 3; ++i)
    {
        music->End(current());
        playlist.update();
    }
    // The blank line is a track of its own that does not load: skipped.
    EXPECT_EQ(music->mStarted, (std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg", "a.ogg"}));
    EXPECT_TRUE(called("load " + std::to_string(first + 2) + " "));

    playlist.stop();
    EXPECT_TRUE(called("fade out " + std::to_string(current()) + " stop"));
    playlist.start();
    EXPECT_EQ(music->mStarted.back(), "a.ogg");
}

TEST_F(Playlist, AFadedTrackIsUnloadedOnceItStopsAndPauseHoldsEverything)
{
    playlist.start();
    const int first = current();
    playlist.play_next();  // the first fades out while the second plays
    EXPECT_TRUE(called("fade out " + std::to_string(first) + " stop"));
    const int second = current();

    playlist.pause();
    music->End(first);
    music->End(second);
    playlist.update();
    EXPECT_FALSE(called("unload " + std::to_string(first))) << "paused: nothing is reaped";
    EXPECT_EQ(music->mStarted.size(), 2u);

    playlist.resume();
    EXPECT_EQ(music->mCalls.back(), "resume all");
    playlist.update();
    EXPECT_TRUE(called("unload " + std::to_string(first)));
    EXPECT_EQ(music->mStarted.back(), "c.ogg");
}

TEST_F(Playlist, AnUnknownModePlaysNothingAndRandomDrawsFromTheList)
{
    playlist.start();
    const int first = current();
    playlist.set_mode(2);
    playlist.play_next();
    EXPECT_TRUE(called("fade out " + std::to_string(first) + " stop"));
    EXPECT_EQ(music->mStarted.size(), 1u);

    // Random tracks come from the list (the blank one does not load, so
    // another is drawn), and the runtime generator the game draws from is
    // left where it was: a track ends by the sound device's clock.
    playlist.set_mode(MusicPlaylist::kRandom);
    platform::srand(1);
    for (int i = 0; i < 30; ++i)
        playlist.play_next();
    EXPECT_EQ(platform::rand_state(), 1u);
    ASSERT_EQ(music->mStarted.size(), 31u);
    for (const std::string& track : music->mStarted)
        EXPECT_TRUE(track == "a.ogg" || track == "b.ogg" || track == "c.ogg") << track;
    EXPECT_GT(std::count(music->mStarted.begin(), music->mStarted.end(), "b.ogg"), 0);
    EXPECT_GT(std::count(music->mStarted.begin(), music->mStarted.end(), "c.ogg"), 0);

    // However often the pick falls on tracks that do not load, the round
    // after it reaches the one that does: random play never stops.
    music->mLoadable = {"b.ogg"};
    music->mStarted.clear();
    for (int i = 0; i < 30; ++i)
        playlist.play_next();
    EXPECT_TRUE(playlist.is_playing());
    EXPECT_EQ(std::count(music->mStarted.begin(), music->mStarted.end(), "b.ogg"), 30);
}

TEST_F(Playlist, AListOfTracksThatDoNotLoadStopsAfterOneRound)
{
    music->mLoadable.clear();
    playlist.start();
    EXPECT_FALSE(playlist.is_playing());
    EXPECT_EQ(std::count_if(music->mCalls.begin(), music->mCalls.end(),
                            [](const std::string& call) { return call.rfind("load ", 0) == 0; }),
              4);
    playlist.update();
    EXPECT_EQ(music->mStarted.size(), 0u);

    EXPECT_FALSE(playlist.load("missing.txt"));
    EXPECT_EQ(playlist.file(), "list.txt");
}

TEST_F(Playlist, WithoutSoundNothingLoads)
{
    app->mSoundManager = std::make_unique<Vorn::DSoundManager>(nullptr);
    playlist.start();
    playlist.update();
    EXPECT_TRUE(music->mCalls.empty());
}

TEST_F(Playlist, TheDemoPlaylistComesFromTheArchive)
{
    Vorn::PakInterface pak;
    ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
    music->mLoadable = {"data/music/dusk.ogg"};
    MusicPlaylist demo;
    ASSERT_TRUE(demo.load("Data/Music/playlist.txt"));
    demo.start();
    EXPECT_EQ(music->mStarted, (std::vector<std::string>{"data/music/dusk.ogg"}));
}
