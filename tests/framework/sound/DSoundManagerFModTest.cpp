/*
 * Checks that a sound manager built with its FMOD switch on decodes MP3 effects through that
 * library, plays them through the ordinary mixer and caches the result, and that FMOD stays out
 * otherwise. The global table gFMod ties the tests together: it is null until a manager or
 * LoadFModLibrary loads it, and null again when the last holder lets go. FModCallLog swaps in a
 * recording module to see the order of calls. A test that hides a library or entry point shows it
 * again before it ends.
 */
#include "SoundTestFiles.h"

#include "framework/resources/FMOD_INSTANCE.h"
#include "framework/sound/SoundInstance.h"

#include "platform/music/FmodModule.h"
#include "platform/system/LibraryLoader.h"
#include "platform/sound/SoundModule.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace soundtest;
using Vorn::DSoundManager;
using Vorn::gFMod;

namespace {

const std::string kToneMp3 = std::string(VANTREL_FIXTURES) + "/tone.mp3";

// The interleaved 16-bit frames the library itself decodes from `file`.
std::vector<int16_t> DecodedByFMod(const std::string& file)
{
    platform::fmod::Sample* sample = gFMod->FSOUND_Sample_Load(-1, file.c_str(), 0, 0);
    if (sample == nullptr)
        return {};
    const unsigned channels = gFMod->FSOUND_Sample_GetMode(sample) & 0x20 ? 1 : 2;
    // The length counts frames, so 1000 stereo frames make 1000 * 2 * 2 = 4000 bytes and 2000
    // values in the vector.
    const int bytes = int(gFMod->FSOUND_Sample_GetLength(sample) * channels * 2);
    void *first = nullptr, *second = nullptr;
    unsigned firstLength = 0, secondLength = 0;
    std::vector<int16_t> frames(size_t(bytes) / 2);
    // A lock from offset 0 over the full length doesn't wrap, so the first piece holds everything.
    // If the lock fails the vector stays all zeros, and the test's check for a peak above 1000
    // catches it.
    if (gFMod->FSOUND_Sample_Lock(sample, 0, bytes, &first, &second, &firstLength, &secondLength)) {
        std::memcpy(frames.data(), first, size_t(bytes));
        gFMod->FSOUND_Sample_Unlock(sample, first, second, firstLength, secondLength);
    }
    gFMod->FSOUND_Sample_Free(sample);
    return frames;
}

// A sound manager with its FMOD switch on.
class FModSoundManagerTest : public SoundManagerTest
{
protected:
    // The module has to be registered before a manager loads it, and the base SetUp has to run
    // before the manager is built, because the window comes from there.
    void SetUp() override
    {
        platform::register_fmod_module();
        SoundManagerTest::SetUp();
        manager = std::make_unique<DSoundManager>(window.get(), true);
        ASSERT_NE(gFMod, nullptr);
    }
};

TEST_F(FModSoundManagerTest, AnMp3EffectIsDecodedByFModPlayedThroughTheMixerAndCached)
{
    Write("sfx/tone.mp3", testsupport::read_file(kToneMp3));
    const std::vector<int16_t> decoded = DecodedByFMod(dir.file("sfx/tone.mp3"));
    ASSERT_GT(decoded.size(), 1000u);
    ASSERT_GT(*std::max_element(decoded.begin(), decoded.end()), 1000) << "a tone, not silence";

    const int id = manager->LoadSound("sfx/tone");
    ASSERT_EQ(id, 255);
    Vorn::SoundInstance* instance = manager->CreateInstance(id);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->Play(false, false));
    // Stereo at the mixer's own rate: every output frame is one decoded frame.
    const std::vector<int16_t> out = Mix(decoded.size() / 2 + 100);
    // The mix ran 100 frames beyond the sound, so the output has decoded.size() + 200 values: the
    // first part must match exactly, the rest must be silent.
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + long(decoded.size())), decoded);
    EXPECT_EQ(std::vector<int16_t>(out.begin() + long(decoded.size()), out.end()), std::vector<int16_t>(200, 0));

    // The decoded sound is cached, naming the MP3 as its source.
    const std::string cached = testsupport::read_file(dir.path() / "common" / "cached" / "sfx" / "tone.wav");
    // A RIFF header of 12 bytes and a format chunk of 24 put the next chunk at 36. Its id and size
    // end at 44; the name starts two bytes later, at 46, and ends at 58, within the length checked
    // here.
    ASSERT_GT(cached.size(), 60u);
    EXPECT_EQ(cached.substr(36, 4), "dep ");
    EXPECT_EQ(cached.substr(46, 12), "sfx/tone.mp3");
}

TEST_F(FModSoundManagerTest, TheOtherSourcesAreStillTriedAroundTheMp3)
{
    // A WAV is preferred to an MP3 of the same name; without either an Ogg is read.
    Write("both.mp3", testsupport::read_file(kToneMp3));
    // Load writes a WAV next to the MP3, and hearing its three samples tells which file was
    // chosen.
    EXPECT_EQ(Load("both", {1000, 2000, 3000}), 255);
    Vorn::SoundInstance* instance = manager->CreateInstance(255);
    ASSERT_TRUE(instance->Play(false, false));
    EXPECT_EQ(Left(Mix(3)), (std::vector<int16_t>{1000, 2000, 3000}));

    Write("tone.ogg", testsupport::read_file(std::string(VANTREL_FIXTURES) + "/tone441.ogg"));
    EXPECT_EQ(manager->LoadSound("tone"), 254);
    EXPECT_EQ(manager->LoadSound("missing"), -1);
}

// The base fixture's manager is built without the switch, so the MP3 on disk counts as no source
// at all.
TEST_F(SoundManagerTest, WithoutTheFModSwitchAnMp3IsNeverTried)
{
    Write("tone.mp3", testsupport::read_file(kToneMp3));
    EXPECT_EQ(manager->LoadSound("tone"), -1);
    EXPECT_EQ(gFMod, nullptr);
}

// A stand-in "fmod.dll" that notes the start-up and shutdown calls and
// passes every call on to the real module.
class FModCallLog
{
public:
    // The real addresses are looked up before the substitute is registered under the same name;
    // afterwards the lookup would find the wrappers, and each would call itself. Four entries are
    // wrapped, the others are handed over unchanged.
    FModCallLog()
    {
        platform::register_fmod_module();
        platform::LibraryModule* real = platform::load_library("fmod.dll");
        platform::EntryPoints entries;
        for (const char* name : kPassedOn)
            entries.emplace_back(name, platform::get_proc_address(real, name));
        s_setWindow = reinterpret_cast<platform::fmod::SetWindow>(platform::get_proc_address(real, "_FSOUND_SetHWND@4"));
        s_setBufferSize =
            reinterpret_cast<platform::fmod::SetBufferSize>(platform::get_proc_address(real, "_FSOUND_SetBufferSize@4"));
        s_init = reinterpret_cast<platform::fmod::Init>(platform::get_proc_address(real, "_FSOUND_Init@12"));
        s_close = reinterpret_cast<platform::fmod::Close>(platform::get_proc_address(real, "_FSOUND_Close@0"));
        entries.emplace_back("_FSOUND_SetHWND@4", reinterpret_cast<platform::ProcAddress>(&SetWindow));
        entries.emplace_back("_FSOUND_SetBufferSize@4", reinterpret_cast<platform::ProcAddress>(&SetBufferSize));
        entries.emplace_back("_FSOUND_Init@12", reinterpret_cast<platform::ProcAddress>(&Init));
        entries.emplace_back("_FSOUND_Close@0", reinterpret_cast<platform::ProcAddress>(&Close));
        platform::register_builtin_module("fmod.dll", std::move(entries));
        s_calls.clear();
    }
    // Puts the real module back under the name, so later tests don't run through the log.
    ~FModCallLog() { platform::register_fmod_module(); }

    // Static because the module table takes plain function addresses, which carry no object. So
    // only one log can be in use at a time; a new one clears the calls of the last but not
    // s_window.
    static inline std::vector<std::string> s_calls;
    static inline platform::Window* s_window = nullptr;

private:
    static int SetWindow(platform::Window* window)
    {
        s_calls.push_back("SetHWND");
        s_window = window;
        return s_setWindow(window);
    }
    static int SetBufferSize(int milliseconds)
    {
        s_calls.push_back("SetBufferSize " + std::to_string(milliseconds));
        return s_setBufferSize(milliseconds);
    }
    static int Init(int rate, int channels, unsigned flags)
    {
        s_calls.push_back("Init " + std::to_string(rate) + " " + std::to_string(channels) + " " + std::to_string(flags));
        return s_init(rate, channels, flags);
    }
    static void Close()
    {
        // Records whether the table was still loaded at the moment of closing, so a wrong order of
        // teardown shows in the text.
        s_calls.push_back(gFMod != nullptr ? "Close" : "Close after the table went");
        s_close();
    }

    // In these stdcall names the number after @ is the size of the arguments in bytes: 8 for two
    // of four bytes. A missing entry point ends the program, so a function the table needs has to
    // stand here or among the wrapped ones.
    static constexpr const char* kPassedOn[] = {
        "_FSOUND_Sample_Load@16", "_FSOUND_Sample_Alloc@28", "_FSOUND_Sample_Free@4", "_FSOUND_Sample_Lock@28",
        "_FSOUND_Sample_Unlock@20", "_FSOUND_Sample_SetLoopPoints@12", "_FSOUND_Sample_GetLength@4",
        "_FSOUND_Sample_GetDefaults@20", "_FSOUND_Sample_GetMode@4", "_FSOUND_PlaySound@8", "_FSOUND_StopSound@4",
        "_FSOUND_SetVolume@8", "_FSOUND_SetPaused@8", "_FSOUND_SetLoopMode@8", "_FSOUND_IsPlaying@4",
        "_FSOUND_Stream_OpenFile@12", "_FSOUND_Stream_Close@4", "_FSOUND_Stream_Play@8", "_FMUSIC_LoadSong@4",
        "_FMUSIC_PlaySong@4", "_FMUSIC_StopSong@4", "_FMUSIC_SetLooping@8", "_FMUSIC_SetOrder@8",
        "_FMUSIC_SetPaused@8", "_FMUSIC_SetMasterVolume@8", "_FMUSIC_IsPlaying@4",
    };
    static inline platform::fmod::SetWindow s_setWindow = nullptr;
    static inline platform::fmod::SetBufferSize s_setBufferSize = nullptr;
    static inline platform::fmod::Init s_init = nullptr;
    static inline platform::fmod::Close s_close = nullptr;
};

TEST(DSoundManagerFMod, StartsFModAfterTheDeviceAndClosesItBeforeDroppingTheTable)
{
    platform::register_sound_module();
    platform::Window window("Sound", 64, 64);
    FModCallLog log;
    ASSERT_EQ(gFMod, nullptr);

    auto manager = std::make_unique<DSoundManager>(&window, true);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(FModCallLog::s_calls, (std::vector<std::string>{"SetHWND", "SetBufferSize 200", "Init 44100 64 2"}));
    EXPECT_EQ(FModCallLog::s_window, &window);
    EXPECT_NE(gFMod, nullptr);
    manager.reset();
    EXPECT_EQ(FModCallLog::s_calls.back(), "Close");
    EXPECT_EQ(gFMod, nullptr) << "the manager's reference was its only one";

    // Another holder of the table keeps it past the manager.
    Vorn::LoadFModLibrary();
    manager = std::make_unique<DSoundManager>(&window, true);
    manager.reset();
    // Two references were held, one from LoadFModLibrary and one from the manager; the reset drops
    // one, and FreeFModLibrary drops the last.
    EXPECT_NE(gFMod, nullptr);
    Vorn::FreeFModLibrary();
    EXPECT_EQ(gFMod, nullptr);
}

TEST(DSoundManagerFMod, WithoutSoundFModIsNeverTouched)
{
    // Were the library looked for, its absence would end the program.
    platform::register_sound_module();
    platform::register_fmod_module();
    platform::Window window("Sound", 64, 64);
    platform::set_module_hidden("fmod.dll", true);
    {
        // The inner scope destroys both managers while fmod.dll is still hidden, so neither
        // construction nor teardown may look for it.
        DSoundManager noWindow(nullptr, true);
        platform::set_module_hidden("dsound.dll", true);
        DSoundManager noDevice(&window, true);
        platform::set_module_hidden("dsound.dll", false);
        EXPECT_FALSE(noWindow.IsInitialized());
        EXPECT_FALSE(noDevice.IsInitialized());
        EXPECT_TRUE(noDevice.LoadSoundFile(7, "tone"));
        EXPECT_EQ(gFMod, nullptr);
    }
    platform::set_module_hidden("fmod.dll", false);
}

TEST(DSoundManagerFModDeathTest, AMissingLibraryOrEntryPointEndsTheProgramSayingWhat)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::register_sound_module();
    platform::register_fmod_module();
    platform::Window window("Sound", 64, 64);
    const auto construct = [&window] { DSoundManager manager(&window, true); };

    platform::set_module_hidden("fmod.dll", true);
    EXPECT_EXIT(construct(), testing::ExitedWithCode(1), "Error.*Can't find fmod\\.dll\\.");
    platform::set_module_hidden("fmod.dll", false);

    platform::set_entry_point_hidden("fmod.dll", "_FSOUND_Init@12", true);
    EXPECT_EXIT(construct(), testing::ExitedWithCode(1), "\"_FSOUND_Init@12\" function not found in fmod\\.dll");
    platform::set_entry_point_hidden("fmod.dll", "_FSOUND_Init@12", false);
}

} // namespace
