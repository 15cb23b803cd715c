/*
 * Plays songs through the music interface on a registered fmod.dll module and judges the result by
 * the samples that come out of Mix. The fixture builds the chain of module, data folder, library
 * and interface in that order for each test and undoes it afterwards. Sample songs are found by a
 * path without extension, as a WAV in the cache below the common data folder or as an Ogg file.
 * Known sample values let a test tell from an output index which part of a song was playing.
 */
#include "MusicTestSupport.h"

#include "framework/app/SystemInfo.h"
#include "framework/resources/FMOD_INSTANCE.h"
#include "framework/resources/FModMusicInterface.h"
#include "platform/music/FmodModule.h"
#include "platform/system/LibraryLoader.h"

#include <cstdlib>
#include <filesystem>

using namespace musictest;
using Vorn::FModMusicInterface;
using Vorn::gFMod;

namespace {

// The sound manager's part: the library initialised with 64 channels.
class FModMusicTest : public MusicTest
{
protected:
    void SetUp() override
    {
        // The order matters: the module is registered before the library is loaded, and the table
        // behind gFMod has to exist before FSOUND_Init is called through it. The output runs at
        // 44100 Hz, so a WAV of that rate plays one sample per output frame.
        MusicTest::SetUp();
        platform::register_fmod_module();
        previousDataFolder = Vorn::CommonDataFolder();
        Vorn::SetCommonDataFolder(dir.file("common"));
        Vorn::LoadFModLibrary();
        gFMod->FSOUND_Init(44100, 64, 0);
        music = std::make_unique<FModMusicInterface>(nullptr);
    }

    void TearDown() override
    {
        // Undone in reverse: the interface goes while the library is still open, and the library
        // is closed before its table is freed. The data folder is global state, so the old value
        // is put back for later tests.
        music.reset();
        gFMod->FSOUND_Close();
        Vorn::FreeFModLibrary();
        Vorn::SetCommonDataFolder(previousDataFolder);
    }

    // A WAV already in the sample cache under `name`.
    void Cache(const std::string& name, const std::vector<int16_t>& samples, uint32_t rate = 44100)
    {
        testsupport::write_file(dir.path() / "common" / "cached" / (name + ".wav"), WavFile(samples, 1, rate));
    }

    // A ramp where every sample differs from its neighbour by one, so a value names its own
    // position. Values(1000, 3000) runs from 1000 to 3999.
    static std::vector<int16_t> Values(int16_t first, size_t count)
    {
        std::vector<int16_t> values(count);
        for (size_t i = 0; i < count; ++i)
            values[i] = int16_t(first + int(i));
        return values;
    }

    std::unique_ptr<FModMusicInterface> music;
    std::string previousDataFolder;
};

TEST_F(FModMusicTest, ModuleLoopsUnlessNoLoopAndFollowsItsVolume)
{
    ASSERT_TRUE(music->LoadMusic(1, File("a.mod", TinyModule())));
    ASSERT_TRUE(music->LoadMusic(2, File("b.mod", TinyModule())));
    EXPECT_FALSE(music->LoadMusic(3, dir.file("missing.mod")));

    // Both ids hold the same module data, so the second song can be compared with the first one
    // sample by sample.
    music->PlayMusic(1, 0, false);
    const std::vector<int16_t> full = Mix(2000);
    EXPECT_GT(Peak(full), 100);
    music->StopMusic(1);
    EXPECT_FALSE(music->IsMusicPlaying(1));
    music->PlayMusic(2, 0, false);
    // Set while the song plays but before anything of it is mixed, so the whole run is at half
    // volume. For a full sample of 10000, the other must lie within 21 of 5000.
    music->SetSongVolume(2, 0.5);
    const std::vector<int16_t> half = Mix(2000);
    // Both levels reach the mixer in hundredths of a decibel: within 0.2 %.
    for (size_t i = 0; i < full.size(); ++i)
        ASSERT_NEAR(half[i], full[i] / 2.0, 1.0 + std::abs(full[i]) / 500.0) << i;

    // The song lasts 240 ms.
    Mix(20000);
    // 20000 frames at 44100 Hz last about 453 ms, longer than the song, so it can only still be
    // playing if it looped.
    EXPECT_TRUE(music->IsMusicPlaying(2));
    music->PlayMusic(2, 0, true);
    Mix(20000);
    EXPECT_FALSE(music->IsMusicPlaying(2));
    EXPECT_EQ(Peak(Mix(1000)), 0);
}

TEST_F(FModMusicTest, FadeOutAllFadesEverySong)
{
    ASSERT_TRUE(music->LoadMusic(1, File("a.mod", TinyModule())));
    ASSERT_TRUE(music->LoadMusic(2, File("b.mod", TinyModule())));
    music->PlayMusic(1, 0, false);
    music->PlayMusic(2, 0, false);
    const int both = Peak(Mix(1000));
    // The step is taken off on each UpdateFades, not over time: with 0.5 the volume goes to a
    // half, then to zero. The bound of 0.6 leaves room because the two peaks come from different
    // stretches of the song.
    music->FadeOutAllMusic(true, 0.5);
    music->UpdateFades();
    EXPECT_LT(Peak(Mix(1000)), both * 0.6);
    music->UpdateFades();
    EXPECT_EQ(Peak(Mix(1000)), 0);
    // Reaching zero does not stop a song in the same update. The next one finds it silent and
    // stops it.
    EXPECT_TRUE(music->IsMusicPlaying(1));
    music->UpdateFades();
    EXPECT_FALSE(music->IsMusicPlaying(1));
    EXPECT_FALSE(music->IsMusicPlaying(2));
}

TEST_F(FModMusicTest, IntroPlaysOnceThenTheLoopPartRepeats)
{
    // The loop's ramp begins where the intro's ends, so the first 4000 output samples equal their
    // own index. A gap or a doubled sample at the join would shift every value after it.
    Cache("intro", Values(0, 1000));
    Cache("loop", Values(1000, 3000));
    ASSERT_TRUE(music->LoadIntroLoopSong(5, dir.file("intro"), dir.file("loop"), true));
    music->SetGlobalMusicVolume(2.551);  // 255 of 255: the samples as they are
    music->PlayMusic(5, 0, false);
    const std::vector<int16_t> out = Left(Mix(7001));
    for (size_t i = 0; i < 4000; ++i)
        ASSERT_EQ(out[i], int16_t(i)) << i;
    // The second pass starts at the loop part, not at the intro: index 4000 gives 1000 and index
    // 6999 gives 3999. Index 7000 then begins the third pass.
    for (size_t i = 4000; i < 7000; ++i)
        ASSERT_EQ(out[i], int16_t(i - 3000)) << i;
    EXPECT_EQ(out[7000], 1000);

    music->PauseMusic(5);
    EXPECT_EQ(Peak(Mix(100)), 0);
    music->ResumeMusic(5);
    // The last sample before the pause was 1000. Getting 1001 now shows that the 100 silent frames
    // used up nothing of the song.
    EXPECT_EQ(Left(Mix(1)), std::vector<int16_t>{1001});
}

TEST_F(FModMusicTest, IntroAndLoopOfDifferentFrequenciesAreRefused)
{
    Cache("intro", Values(0, 1000), 44100);
    Cache("loop", Values(0, 1000), 22050);
    EXPECT_FALSE(music->LoadIntroLoopSong(5, dir.file("intro"), dir.file("loop"), true));
    // Here the intro is in the cache, but nothing exists for the loop part; one half alone is not
    // enough.
    EXPECT_FALSE(music->LoadIntroLoopSong(6, dir.file("intro"), dir.file("none"), true));
}

TEST_F(FModMusicTest, SecondSampleLoadReadsTheCacheInsteadOfTheOggFile)
{
    const std::string ogg = std::string(VANTREL_FIXTURES) + "/music_tone.ogg";
    std::filesystem::copy_file(ogg, dir.path() / "tone.ogg");
    ASSERT_TRUE(music->LoadSampleSong(1, dir.file("tone"), false));

    // A plain WAV of the decoded tone: 22050 Hz mono, 16 bits, 5512 frames.
    const std::string cached = testsupport::read_file(dir.path() / "common" / "cached" / "tone.wav");
    // The 44 bytes are the WAV header, followed by two bytes for each frame: 11068 bytes in all.
    ASSERT_EQ(cached.size(), 44u + 5512 * 2);
    // The strings holding zero bytes are built with an explicit length, since they would otherwise
    // end at the first zero. The RIFF size 0x2B34 is 11060, the file size less its first eight
    // bytes.
    EXPECT_EQ(cached.substr(0, 16), std::string("RIFF") + std::string("\x34\x2B\x00\x00", 4) + "WAVEfmt ");
    EXPECT_EQ(cached.substr(20, 16), std::string("\x01\x00\x01\x00\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x10\x00", 16));
    // 0x2B10 is 11024, the 5512 frames of two bytes each.
    EXPECT_EQ(cached.substr(36, 8), std::string("data") + std::string("\x10\x2B\x00\x00", 4));

    // With the Ogg file gone, the cached WAV is the only source left for this name. The name
    // "other" has neither and fails.
    std::filesystem::remove(dir.path() / "tone.ogg");
    EXPECT_TRUE(music->LoadSampleSong(2, dir.file("tone"), false));
    EXPECT_FALSE(music->LoadSampleSong(3, dir.file("other"), false));

    music->PlayMusic(2, 0, false);
    EXPECT_GT(Peak(Mix(2000)), 1000);
}

using FModMusicDeathTest = FModMusicTest;

TEST_F(FModMusicDeathTest, MissingLibraryOrEntryPointEndsTheProgram)
{
    // In this style the child process runs the test again from its start, SetUp included, instead
    // of going on from a fork of the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto construct = [] { Vorn::FMOD_INSTANCE table("fmod.dll"); };

    // Hiding applies to the whole process, so it is taken back after each check; otherwise the
    // next case would fail for the wrong reason.
    platform::set_module_hidden("fmod.dll", true);
    EXPECT_EXIT(construct(), testing::ExitedWithCode(1), "Can't find fmod\\.dll\\.");
    platform::set_module_hidden("fmod.dll", false);

    platform::set_entry_point_hidden("fmod.dll", "_FSOUND_Stream_Play@8", true);
    EXPECT_EXIT(construct(), testing::ExitedWithCode(1), "\"_FSOUND_Stream_Play@8\" function not found in fmod\\.dll");
    platform::set_entry_point_hidden("fmod.dll", "_FSOUND_Stream_Play@8", false);
}

} // namespace
