/*
 * Plays small songs through the music interface and judges it by the samples that come out of the
 * mixer. A test writes a song file, loads it under an id, gives play, pause, volume or fade calls,
 * and then pulls frames with Mix. Pulling frames is what moves playback on, so the number and
 * order of Mix calls decide which samples the next check sees. Fades move by one step per
 * UpdateFades, however many frames are mixed between. Songs of a constant value turn the volume
 * into a number that can be read off, and ramps do the same for the position.
 */
#include "MusicTestSupport.h"

#include "framework/resources/BassMusicInterface.h"
#include "platform/music/BassModule.h"
#include "platform/system/LibraryLoader.h"

#include <cmath>

using namespace musictest;
using Vorn::BassMusicInterface;

namespace {

class BassMusicTest : public MusicTest
{
protected:
    void SetUp() override
    {
        MusicTest::SetUp();
        // The library has to be registered before the interface is built: its constructor looks
        // the library up and ends the program when it finds none.
        platform::register_bass_module();
        music = std::make_unique<BassMusicInterface>(nullptr);
    }

    // Releases the interface while the rest of the fixture still exists.
    void TearDown() override { music.reset(); }

    // The level the next frames play at, from a song of constant 10000.
    int Level(size_t frames = 64) { return Left(Mix(frames)).back(); }
    // Levels reach the mixer in hundredths of a decibel: within 0.1 %.
    void ExpectLevel(int expected)
    {
        // The tolerance is one sample step for rounding plus a thousandth of the level: 8.5 at
        // 7500, and just 1 at 0. Each call mixes 64 frames, so the song moves on by that much.
        EXPECT_NEAR(Level(), expected, 1 + expected / 1000.0) << "expected " << expected;
    }

    std::unique_ptr<BassMusicInterface> music;
};

TEST_F(BassMusicTest, StreamPlaysAtItsCapAndFadesOneStepPerUpdate)
{
    ASSERT_TRUE(music->LoadMusic(1, File("song.wav", WavFile(Constant(200000, 10000)))));
    music->PlayMusic(1, 0, false);
    EXPECT_TRUE(music->IsMusicPlaying(1));
    const std::vector<int16_t> first = Left(Mix(500));
    EXPECT_EQ(first, std::vector<int16_t>(500, 10000));

    // Out with stop when faded: 0.75, 0.5, 0.25 and 0; the fifth update
    // goes below 0 and stops the song.
    music->FadeOutMusic(1, true, 0.25);
    for (int expected : {7500, 5000, 2500, 0}) {
        music->UpdateFades();
        ExpectLevel(expected);
        EXPECT_TRUE(music->IsMusicPlaying(1));
    }
    music->UpdateFades();
    EXPECT_FALSE(music->IsMusicPlaying(1));
    EXPECT_EQ(Peak(Mix(100)), 0);

    // In from 0: 0.25 .. 1.0, then held at the cap.
    music->FadeInMusic(1, -1, 0.25, false);
    // The fade-in has started the song, but at volume 0; nothing is heard until the first update
    // adds a step.
    EXPECT_EQ(Level(), 0);
    for (int expected : {2500, 5000, 7500, 10000, 10000}) {
        music->UpdateFades();
        ExpectLevel(expected);
    }
}

TEST_F(BassMusicTest, CapLimitsVolumeAndFadeIn)
{
    ASSERT_TRUE(music->LoadMusic(1, File("song.wav", WavFile(Constant(200000, 10000)))));
    music->PlayMusic(1, 0, false);
    music->SetSongVolume(1, 0.8);
    ExpectLevel(8000);
    music->SetSongVolumeCap(1, 0.5);
    // The lower cap acts at once on the playing song: the volume 0.8 is cut to 0.5, and 10000 ×
    // 0.5 is 5000.
    ExpectLevel(5000);
    music->StopMusic(1);
    music->FadeInMusic(1, -1, 0.25, false);
    // Two steps reach 0.25 and 0.5; the third would be 0.75 and is held at the cap set above,
    // which outlives the stop.
    for (int expected : {2500, 5000, 5000}) {
        music->UpdateFades();
        ExpectLevel(expected);
    }
    // A fade-out of a silent song keeps the step it has: here the fade-in's.
    music->StopMusic(1);
    music->FadeInMusic(1, -1, 0.25, false);
    music->FadeOutMusic(1, true, 0.25);
    music->UpdateFades();
    // The song still rises, from 0 to 0.25. A downward step would have gone below 0 and stopped
    // it.
    ExpectLevel(2500);
}

TEST_F(BassMusicTest, GlobalVolumeScalesEverySong)
{
    ASSERT_TRUE(music->LoadMusic(1, File("song.wav", WavFile(Constant(200000, 10000)))));
    music->PlayMusic(1, 0, false);
    // Reaches a song that is already playing, without a new PlayMusic.
    music->SetGlobalMusicVolume(0.5);
    ExpectLevel(5000);
    music->SetGlobalMusicVolume(1.0);
    ExpectLevel(10000);
}

TEST_F(BassMusicTest, PauseAndResumeKeepThePosition)
{
    // Sample n of the ramp has the value n, so each value read back is the frame the song stands
    // at.
    ASSERT_TRUE(music->LoadMusic(1, File("ramp.wav", WavFile(Ramp(20000)))));
    music->PlayMusic(1, 0, false);
    EXPECT_EQ(Left(Mix(3)), (std::vector<int16_t>{0, 1, 2}));
    music->PauseMusic(1);
    EXPECT_FALSE(music->IsMusicPlaying(1));
    // These 50 silent frames must not count as played: after frames 0 to 2 the song goes on with
    // 3, not 53.
    EXPECT_EQ(Peak(Mix(50)), 0);
    music->ResumeMusic(1);
    EXPECT_EQ(Left(Mix(2)), (std::vector<int16_t>{3, 4}));

    music->PauseAllMusic();
    EXPECT_EQ(Peak(Mix(50)), 0);
    music->ResumeAllMusic();
    EXPECT_EQ(Left(Mix(1)), std::vector<int16_t>{5});

    // A play from offset -1 goes on; a byte offset starts at its frame.
    music->PlayMusic(1, -1, false);
    EXPECT_EQ(Left(Mix(1)), std::vector<int16_t>{6});
    music->PlayMusic(1, 200, false);
    // The offset counts bytes: 200 bytes at 2 bytes a frame is frame 100.
    EXPECT_EQ(Left(Mix(1)), std::vector<int16_t>{100});
}

TEST_F(BassMusicTest, StreamLoopsUnlessToldNotTo)
{
    ASSERT_TRUE(music->LoadMusic(1, File("ramp.wav", WavFile(Ramp(100)))));
    music->PlayMusic(1, 0, false);
    const std::vector<int16_t> looped = Left(Mix(250));
    for (size_t i = 0; i < looped.size(); ++i)
        ASSERT_EQ(looped[i], int16_t(i % 100)) << i;
    EXPECT_TRUE(music->IsMusicPlaying(1));

    // The last argument turns looping off. The 100 frames then sound once, with 99 as the last
    // value, and the other 150 of the 250 are silence.
    music->PlayMusic(1, 0, true);
    const std::vector<int16_t> once = Left(Mix(250));
    EXPECT_EQ(once[99], 99);
    EXPECT_EQ(Peak(std::vector<int16_t>(once.begin() + 100, once.end())), 0);
    EXPECT_FALSE(music->IsMusicPlaying(1));
}

TEST_F(BassMusicTest, ExtensionChoosesStreamOrModule)
{
    const std::string wav = WavFile(Constant(1000, 100));
    // The name picks the decoder, in either letter case, and a name with no extension goes to the
    // module loader. The bytes then decide whether that decoder accepts the file.
    const struct
    {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"a.wav", wav, true},
        {"b.OGG", wav, true},    // a stream, so its content decides the decoder
        {"c.mod", wav, false},   // a module, and WAV data is none
        {"d.xm", TinyModule(), true},
        {"e", TinyModule(), true},
        {"f.mp3", "not audio at all", false},
        {"g.Mp3", testsupport::read_file(std::string(VANTREL_FIXTURES) + "/music_tone.mp3"), true},
        {"h.ogg", testsupport::read_file(std::string(VANTREL_FIXTURES) + "/music_tone.ogg"), true},
    };
    // Each case needs an id of its own, since a load on an id in use reports success without
    // reading the new song, which would hide a failure.
    int id = 0;
    for (const auto& c : cases)
        EXPECT_EQ(music->LoadMusic(++id, File(c.name, c.bytes)), c.loads) << c.name;
    EXPECT_FALSE(music->LoadMusic(99, dir.file("missing.wav")));
}

TEST_F(BassMusicTest, SecondLoadOnAnIdKeepsTheFirstSong)
{
    ASSERT_TRUE(music->LoadMusic(1, File("first.wav", WavFile(Constant(20000, 1000)))));
    ASSERT_TRUE(music->LoadMusic(1, File("second.wav", WavFile(Constant(20000, 2000)))));
    music->PlayMusic(1, 0, false);
    // The second load returned true, yet the level is the first song's 1000 and not 2000.
    EXPECT_EQ(Level(), 1000);
    // Unloading a song that is playing also silences it.
    music->UnloadMusic(1);
    EXPECT_FALSE(music->IsMusicPlaying(1));
    EXPECT_EQ(Peak(Mix(100)), 0);
}

TEST_F(BassMusicTest, UnknownIdsAreIgnored)
{
    music->PlayMusic(7, 0, false);
    music->FadeInMusic(7, 0, 0.5, false);
    music->SetSongVolume(7, 1.0);
    music->UnloadMusic(7);
    music->UpdateFades();
    EXPECT_FALSE(music->IsMusicPlaying(7));
    EXPECT_EQ(Peak(Mix(100)), 0);
}

TEST_F(BassMusicTest, ModulePlaysPausesScalesAndEndsWithoutLoop)
{
    ASSERT_TRUE(music->LoadMusic(1, File("a.mod", TinyModule())));
    // The same module under a second id starts from its beginning, so its samples can be compared
    // one by one with those of the first.
    ASSERT_TRUE(music->LoadMusic(2, File("b.mod", TinyModule())));
    music->PlayMusic(1, 0, false);
    const std::vector<int16_t> full = Mix(2000);
    EXPECT_GT(Peak(full), 1000);
    music->StopMusic(1);

    music->PlayMusic(2, 0, false);
    music->SetSongVolume(2, 0.5);
    const std::vector<int16_t> half = Mix(2000);
    // Halving may round either way, hence the tolerance of one sample step.
    for (size_t i = 0; i < full.size(); ++i)
        ASSERT_NEAR(half[i], full[i] / 2.0, 1.0) << i;

    music->PauseMusic(2);
    EXPECT_EQ(Peak(Mix(500)), 0);
    music->ResumeMusic(2);
    EXPECT_GT(Peak(Mix(500)), 100);

    // The song is 240 ms long: looping it plays on, once it stops.
    Mix(20000);
    // At 44100 frames a second, 240 ms are 10584 frames, so 20000 frames run well into the second
    // pass.
    EXPECT_TRUE(music->IsMusicPlaying(2));
    EXPECT_GT(Peak(Mix(2000)), 100);
    music->PlayMusic(2, 0, true);
    // The same 20000 frames as before, now past the end of a single pass.
    Mix(20000);
    EXPECT_FALSE(music->IsMusicPlaying(2));
    EXPECT_EQ(Peak(Mix(2000)), 0);
}

TEST_F(BassMusicTest, ModuleFadesOutAndStops)
{
    ASSERT_TRUE(music->LoadMusic(1, File("a.mod", TinyModule())));
    music->FadeInMusic(1, -1, 0.5, false);
    EXPECT_EQ(Peak(Mix(1000)), 0);
    music->UpdateFades();
    EXPECT_GT(Peak(Mix(1000)), 100);
    // 0.5 to exactly 0 plays on, silent; the next update stops it.
    music->FadeOutAllMusic(true, 0.5);
    music->UpdateFades();
    EXPECT_EQ(Peak(Mix(1000)), 0);
    EXPECT_TRUE(music->IsMusicPlaying(1));
    music->UpdateFades();
    EXPECT_FALSE(music->IsMusicPlaying(1));
}

TEST_F(BassMusicTest, FirstVersionLibraryUsesItsOwnCalls)
{
    // The interface from SetUp was built on the default registration; it has to go so that a new
    // one meets the first version of the library.
    music.reset();
    platform::register_bass_module(1);
    music = std::make_unique<BassMusicInterface>(nullptr);
    ASSERT_TRUE(music->LoadMusic(1, File("song.wav", WavFile(Constant(200000, 10000)))));
    ASSERT_TRUE(music->LoadMusic(2, File("a.mod", TinyModule())));
    music->PlayMusic(1, 0, false);
    // Global volumes of 40 × the volume.
    music->SetGlobalMusicVolume(1.0);
    // 4000 out of 10000: a global volume of 40 plays as 40 %.
    ExpectLevel(4000);
    music->StopMusic(1);
    music->PlayMusic(2, 0, false);
    EXPECT_GT(Peak(Mix(2000)), 100);
}

using BassMusicDeathTest = BassMusicTest;

TEST_F(BassMusicDeathTest, MissingLibraryOrEntryPointEndsTheProgram)
{
    // In this style the child process runs the test again from its start, so it repeats SetUp and
    // the hiding calls that come before its own death statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    music.reset();
    const auto construct = [] { BassMusicInterface player(nullptr); };

    platform::set_module_hidden("bass.dll", true);
    EXPECT_EXIT(construct(), testing::ExitedWithCode(1), "Can't find bass\\.dll\\.");
    // Shown again before the next case, so that each exit has a single cause and its message can
    // be matched.
    platform::set_module_hidden("bass.dll", false);

    platform::set_entry_point_hidden("bass.dll", "BASS_ChannelPlay", true);
    EXPECT_EXIT(construct(), testing::ExitedWithCode(1), "BASS_ChannelPlay function not found in bass\\.dll");
    platform::set_entry_point_hidden("bass.dll", "BASS_ChannelPlay", false);

    platform::set_entry_point_hidden("bass.dll", "BASS_SetVolume", true);
    // The new registration and the second hiding happen in the child process alone, so the parent
    // has just BASS_SetVolume to restore afterwards.
    EXPECT_EXIT(
        {
            platform::register_bass_module(1);
            platform::set_entry_point_hidden("bass.dll", "BASS_SetGlobalVolumes", true);
            construct();
        },
        testing::ExitedWithCode(1), "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass\\.dll");
    platform::set_entry_point_hidden("bass.dll", "BASS_SetVolume", false);
}

} // namespace
