// Numbered sound variants: counted up to the first gap, one drawn at
// random; a name without variants still asks for its "_0" and then plays
// itself when it exists. A sound that cannot be played leaves a silent
// placeholder ".wav" behind: the proof that it was asked for.

#include "menus/DemoDataApp.h"

#include "gui/level/SoundVariants.h"

#include "platform/system/Rand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using vantr::game::gui::file_exists_with_any_extension;
using vantr::game::gui::play_sound_variant;

class SoundVariants : public testing::Test
{
protected:
    void touch(const std::string& path)
    {
        std::filesystem::create_directories((app.folder.path() / path).parent_path());
        std::ofstream(app.folder.path() / path) << "not a sound";
    }
    bool asked_for(const std::string& name) const
    {
        return std::filesystem::exists(app.folder.path() / (name + ".wav"));
    }

    menutest::DemoDataApp app;
};

TEST_F(SoundVariants, AnyExtensionCountsOnlyAfterTheLastSeparator)
{
    touch("snd/a_0.ogg");
    touch("snd.d/b.txt");
    struct Case
    {
        const char* path;
        bool exists;
    };
    const Case cases[] = {
        {"snd/a_0", true},   {"snd\\a_0", true}, {"snd/a_0.ogg", true}, {"snd/a_0.wav", false},
        {"snd/a_1", false},  {"snd.d/b", true},  {"snd.d/c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(file_exists_with_any_extension(c.path), c.exists) << c.path;
}

TEST_F(SoundVariants, OneOfTheVariantsUpToTheFirstGapIsDrawn)
{
    touch("snd/two_0.txt");
    touch("snd/two_1.txt");
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        platform::srand(seed);
        const int expected = platform::rand() % 2;
        std::filesystem::remove(app.folder.path() / "snd/two_0.wav");
        std::filesystem::remove(app.folder.path() / "snd/two_1.wav");
        platform::srand(seed);
        play_sound_variant("snd/two");
        EXPECT_EQ(asked_for("snd/two_0"), expected == 0) << seed;
        EXPECT_EQ(asked_for("snd/two_1"), expected == 1) << seed;
    }

    touch("snd/gap_0.txt");
    touch("snd/gap_2.txt");
    for (int i = 0; i < 20; ++i)
        play_sound_variant("snd/gap");
    EXPECT_TRUE(asked_for("snd/gap_0"));
    EXPECT_FALSE(asked_for("snd/gap_2"));
}

TEST_F(SoundVariants, WithoutVariantsTheFirstIsAskedForAndThePlainNamePlays)
{
    play_sound_variant("snd/none");
    EXPECT_TRUE(asked_for("snd/none_0"));
    EXPECT_FALSE(asked_for("snd/none"));

    touch("snd/plain.txt");
    play_sound_variant("snd/plain");
    EXPECT_TRUE(asked_for("snd/plain_0"));
    EXPECT_TRUE(asked_for("snd/plain"));
}

} // namespace
