// Sounds by file name through handles, the placeholder of a missing sound,
// numbered variants, volumes, and music tracks by id. Each test stops the
// sounds it started: the handle table outlives the test's application.

#include "LumoraTestApp.h"
#include "TestFolder.h"

#include "lumora/Sounds.h"

#include "framework/sound/DSoundManager.h"

#include "platform/system/Rand.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vantr::lumora;

namespace {

// A 16-bit mono PCM WAV file of a second of silence: it plays as long as
// the test does not run the mixer.
std::string silent_wave()
{
    std::string bytes = "RIFF";
    const auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(36 + 88200, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(88200, 4);
    bytes.append(88200, '\0');
    return bytes;
}

class Sounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<lumoratest::LumoraTestApp>();
        app->StartSound();
        ASSERT_TRUE(app->mSoundManager->IsInitialized());
    }

    void write(const std::string& name) { testsupport::write_file(dir.path() / name, silent_wave()); }

    lumoratest::TestFolder folder;
    testsupport::TempDir& dir = folder.dir;
    std::unique_ptr<lumoratest::LumoraTestApp> app;
};

} // namespace

TEST_F(Sounds, EachPlayGetsItsOwnHandleUnderTheKeyWithoutExtension)
{
    write("sounds/click.wav");
    const int first = play_sound("sounds/click.ogg");
    const int second = play_sound("sounds/click.ogg");
    EXPECT_GE(first, 1);
    EXPECT_NE(first, second);
    EXPECT_TRUE(is_sound_playing(first));
    EXPECT_TRUE(is_sound_playing(second));
    // Loaded once, under the key with backslashes and no extension.
    EXPECT_EQ(app->mSoundManager->CountLoadedSounds(), 1);
    const int id = app->mSoundManager->LoadSound("sounds\\click");
    EXPECT_EQ(app->mSoundManager->CountLoadedSounds(), 1);
    EXPECT_NE(id, -1);

    set_sound_handle_volume(second, 50);
    EXPECT_EQ(sound_handle_volume(second), 50);
    set_sound_handle_volume(second, 0.25);
    EXPECT_EQ(sound_handle_volume(second), 25);

    stop_sound(first);
    EXPECT_FALSE(is_sound_playing(first));
    stop_sound(first);
    EXPECT_EQ(sound_handle_volume(first), 0);
    EXPECT_TRUE(is_sound_playing(second));

    stop_sound(second);

    set_sound_volume(50);
    EXPECT_EQ(sound_volume(), 50);
    set_music_volume(30);
    EXPECT_EQ(music_volume(), 30);
}

// A long game plays more names than there are sound ids: each one played
// and stopped in turn still plays, and one still playing keeps its sound.
TEST_F(Sounds, MoreNamesThanSoundIdsAllPlayAndAPlayingOneKeepsItsSound)
{
    write("keep.wav");
    const int kept = play_sound("keep", true);
    const int keptId = app->mSoundManager->LoadSound("keep");
    for (int i = 0; i < 300; ++i) {
        const std::string name = "s" + std::to_string(i);
        write(name + ".wav");
        const int handle = play_sound(name);
        ASSERT_NE(handle, 0) << name;
        EXPECT_TRUE(is_sound_playing(handle)) << name;
        stop_sound(handle);
        std::filesystem::remove(dir.path() / (name + ".wav"));
    }
    EXPECT_TRUE(is_sound_playing(kept));
    std::filesystem::remove(dir.path() / "keep.wav");
    EXPECT_EQ(app->mSoundManager->LoadSound("keep"), keptId) << "still loaded";
    stop_sound(kept);
}

TEST_F(Sounds, AMissingSoundLeavesASilentPlaceholderOnce)
{
    EXPECT_EQ(play_sound("sfx/new"), 0);
    const std::string placeholder = testsupport::read_file(dir.path() / "sfx/new.wav");
    const unsigned char expected[50] = {
        'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 18, 0, 0, 0, 1, 0, 1, 0, 0x22,
        0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 0, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(placeholder, std::string(reinterpret_cast<const char*>(expected), sizeof expected));

    // An existing file is never overwritten.
    testsupport::write_file(dir.path() / "sfx/odd.wav", "not a sound");
    EXPECT_EQ(play_sound("sfx/odd"), 0);
    EXPECT_EQ(testsupport::read_file(dir.path() / "sfx/odd.wav"), "not a sound");

    // Names that would leave the game's folder write nothing.
    EXPECT_EQ(play_sound("../escape"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.wav"));
    EXPECT_EQ(play_sound(dir.file("absolute")), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "absolute.wav"));

    // The placeholder plays silence from then on.
    const int handle = play_sound("sfx/new");
    EXPECT_GE(handle, 1);
    stop_sound(handle);
}

TEST_F(Sounds, AVariantIsChosenByTheRandomGenerator)
{
    write("click_0.wav");
    write("click_1.wav");
    write("bell.wav");
    // The first draw after seed 1 is 41: index (2 - 1) * 41 / 32767 + 0.5
    // truncates to 0; after seed 10000 it is 32694, giving 1.
    for (const auto& [seed, expected] : {std::pair{1u, "click_0"}, std::pair{10000u, "click_1"}})
    {
        platform::srand(seed);
        const int handle = play_sound_variant("click");
        EXPECT_GE(handle, 1);
        stop_sound(handle);
        const int before = app->mSoundManager->CountLoadedSounds();
        app->mSoundManager->LoadSound(expected);
        EXPECT_EQ(app->mSoundManager->CountLoadedSounds(), before) << expected << " was played";
    }
    const int bell = play_sound_variant("bell.wav");
    EXPECT_GE(bell, 1);
    stop_sound(bell);
    EXPECT_EQ(app->mSoundManager->CountLoadedSounds(), 3);
}

TEST_F(Sounds, MusicIdsCountUpOnlyWithAMusicInterface)
{
    lumoratest::ScriptedMusic& music = app->StartMusic();
    const int first = load_music("a.ogg");
    app->mMusicInterface.reset();
    EXPECT_EQ(load_music("b.ogg"), -1);
    EXPECT_FALSE(is_music_playing(first));
    lumoratest::ScriptedMusic& again = app->StartMusic();
    EXPECT_EQ(load_music("c.ogg"), first + 1);
    EXPECT_EQ(again.mCalls.back(), "load " + std::to_string(first + 1) + " c.ogg");
    (void)music;
}
