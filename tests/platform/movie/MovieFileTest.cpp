#include "platform/movie/MovieFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::MovieFile;

namespace {

const std::string kLogo = testsupport::read_file(VANTREL_DEMO_DATA "/movies/logo.movie");
const std::string kIntro = testsupport::read_file(VANTREL_DEMO_DATA "/movies/intro.movie");

std::vector<std::string> commands_of(const std::vector<MovieFile::Command>& frame)
{
    std::vector<std::string> texts;
    for (const MovieFile::Command& command : frame)
        texts.push_back(command.command + "(" + command.arguments + ")");
    return texts;
}

TEST(MovieFile, ReadsTheHeaderTheBackgroundAndEachFramesCommands)
{
    std::string error;
    const std::optional<MovieFile> logo = MovieFile::Parse(kLogo, error);
    ASSERT_TRUE(logo) << error;
    EXPECT_EQ(logo->version, 8);
    EXPECT_EQ(logo->width, 320);
    EXPECT_EQ(logo->height, 240);
    EXPECT_DOUBLE_EQ(logo->frame_rate, 10.0);
    EXPECT_EQ(logo->frame_count, 5);
    EXPECT_EQ(logo->background, 0x14283Cu);
    ASSERT_EQ(logo->frames.size(), 5u);
    EXPECT_TRUE(logo->frames[0].empty());
    EXPECT_EQ(commands_of(logo->frames[2]), std::vector<std::string>{"logo_shown(1)"});
    EXPECT_EQ(commands_of(logo->frames[4]), std::vector<std::string>{"logo_done()"});

    // Compressed; a web address is no command.
    const std::optional<MovieFile> intro = MovieFile::Parse(kIntro, error);
    ASSERT_TRUE(intro) << error;
    EXPECT_EQ(kIntro.substr(0, 3), "CWS");
    EXPECT_EQ(intro->width, 160);
    EXPECT_DOUBLE_EQ(intro->frame_rate, 20.0);
    EXPECT_EQ(intro->frame_count, 4);
    EXPECT_EQ(commands_of(intro->frames[1]), (std::vector<std::string>{"step(one)", "step(two)"}));
    EXPECT_TRUE(intro->frames[3].empty());
}

std::string with_length(std::string bytes, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<char>(length >> (8 * i) & 0xFF);
    return bytes;
}

// Damaged files are refused with what is wrong with them.
TEST(MovieFile, DamagedFilesSayWhatIsWrong)
{
    const std::string cut = kLogo.substr(0, kLogo.size() - 10);
    const struct
    {
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"", "no movie file"},
        {"GIF89a\x01\x02\x03\x04", "no movie file"},
        {kLogo.substr(0, 12), "shorter than its header says"},
        {with_length(kLogo, 0xFFFFFFFF), "a file length of 4294967295 bytes"},
        {with_length(kLogo, 4), "a file length of 4 bytes"},
        {with_length(kLogo.substr(0, 9), 9), "rectangle is cut short"},
        {with_length(kLogo.substr(0, 17), 17), "frame rate and count are cut short"},
        {with_length(cut, static_cast<uint32_t>(cut.size())), "runs past the end"},
        {kIntro.substr(0, kIntro.size() - 6), "compressed body is damaged"},
    };
    for (const auto& [bytes, fault] : cases) {
        std::string error;
        EXPECT_FALSE(MovieFile::Parse(bytes, error)) << fault;
        EXPECT_NE(error.find(fault), std::string::npos) << error << " / " << fault;
    }
}

} // namespace
