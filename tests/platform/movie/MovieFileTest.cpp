/*
 * Checks the reader of SWF movies, which turns a file's bytes into header values and a list of
 * commands for each frame, or into no movie and an error text. Two movies from the demo data cover
 * the plain and the compressed form. Damaged variants are cut from them, and movie_of builds files
 * byte by byte to reach the limits on frames and commands. with_length corrects the length field
 * after such a change, so that Parse gets past its length check to the fault that is meant.
 */
#include "platform/movie/MovieFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::MovieFile;

namespace {

// Read once, before the tests run. They take copies to damage, so the order of the tests does not
// matter.
const std::string kLogo = testsupport::read_file(VANTREL_DEMO_DATA "/movies/logo.movie");
const std::string kIntro = testsupport::read_file(VANTREL_DEMO_DATA "/movies/intro.movie");

// Turns each command into text such as "step(one)", so that a whole frame can be compared, order
// included, in one expectation.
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
    // Frames are indexed from zero, so this is the third frame shown.
    EXPECT_EQ(commands_of(logo->frames[2]), std::vector<std::string>{"logo_shown(1)"});
    EXPECT_EQ(commands_of(logo->frames[4]), std::vector<std::string>{"logo_done()"});

    // Compressed; a web address is no command.
    const std::optional<MovieFile> intro = MovieFile::Parse(kIntro, error);
    ASSERT_TRUE(intro) << error;
    // "CWS" marks a movie whose body after the first eight bytes is zlib data, so this input does
    // take the decompressing path.
    EXPECT_EQ(kIntro.substr(0, 3), "CWS");
    EXPECT_EQ(intro->width, 160);
    EXPECT_DOUBLE_EQ(intro->frame_rate, 20.0);
    EXPECT_EQ(intro->frame_count, 4);
    EXPECT_EQ(commands_of(intro->frames[1]), (std::vector<std::string>{"step(one)", "step(two)"}));
    EXPECT_TRUE(intro->frames[3].empty());
}

// Writes the length little-endian into bytes 4 to 7: a length of 9 becomes 09 00 00 00. The string
// must hold at least eight bytes, as the indexing is not checked.
std::string with_length(std::string bytes, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<char>(length >> (8 * i) & 0xFF);
    return bytes;
}

// Damaged files are refused with what is wrong with them.
TEST(MovieFile, DamagedFilesSayWhatIsWrong)
{
    // The last ten bytes are gone. Below, its length field is set to the shorter size, so the
    // fault is found in the tags and not in the header.
    const std::string cut = kLogo.substr(0, kLogo.size() - 10);
    const struct
    {
        // The 12-byte cut keeps its old length and fails on that alone. The cuts to 9 and 17 bytes
        // state their true size: the first ends inside the frame rectangle, the second inside the
        // frame rate and count after it.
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

// Appends the low 16 bits, low byte first; higher bits are dropped, so larger values have to be
// split by the caller.
void put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

// An uncompressed movie of an empty frame rectangle counting `frame_count`
// frames in its header, with `frames` ShowFrame tags, the first `crowded`
// of them each after a DoAction of `commands` FSCommand calls.
std::string movie_of(unsigned frame_count, int frames, std::size_t commands, int crowded = 1)
{
    std::string actions;
    for (std::size_t i = 0; i < commands; ++i) {
        // The NUL bytes are added as characters, since a literal would end at the first one. For i
        // = 0 the body is 14 + 1 + 1 + 1 = 17 bytes.
        const std::string body = std::string("FSCommand:step") + '\0' + std::to_string(i) + '\0';
        actions += static_cast<char>(0x83);
        put16(actions, static_cast<unsigned>(body.size()));
        actions += body;
    }
    // A zero byte ends the list of actions.
    actions += '\0';
    std::string do_action;
    // A tag's first 16 bits hold its code above six bits of length. The length value 0x3F says
    // that a 32-bit length follows, written here as two halves, low one first, because a crowded
    // frame does not fit the short form.
    put16(do_action, 12 << 6 | 0x3F);
    put16(do_action, static_cast<unsigned>(actions.size() & 0xFFFF));
    put16(do_action, static_cast<unsigned>(actions.size() >> 16));
    do_action += actions;
    std::string body(1, '\0');  // a rectangle of 0-bit fields
    // The frame rate is 8.8 fixed point, so 10 << 8 is 10.0 frames per second.
    put16(body, 10 << 8);
    put16(body, frame_count);
    for (int i = 0; i < frames; ++i) {
        if (i < crowded)
            body += do_action;
        // Code 1 with length 0, a ShowFrame tag, closes the frame whether or not it had commands.
        put16(body, 1 << 6);
    }
    put16(body, 0);
    // The four spaces only reserve the length field, which with_length fills in once the total
    // size is known.
    std::string file = "FWS\x08    " + body;
    return with_length(file, static_cast<uint32_t>(file.size()));
}

// The player shows at most the header's frames and runs a frame's commands
// at once: a file with more of either, or with more commands in all than a
// command at every frame a header can count, is refused, not kept in memory.
TEST(MovieFile, FramesPastTheHeadersCountAndCrowdedFramesAreRefused)
{
    const std::size_t most = MovieFile::kMaxFrameCommands;
    // The number of full frames that fits the limit for the whole file. One more goes over it,
    // whatever the division left as a remainder.
    const int full_frames = static_cast<int>(MovieFile::kMaxCommands / most);
    const struct
    {
        // Tags count from 0. With one crowded frame, tag 0 is its DoAction and tags 1 to 4 show
        // four frames, so tag 4 is the first past a count of 3. When every frame is crowded, each
        // takes two tags, so the DoAction of frame n, counted from 0, is tag 2n.
        unsigned frame_count;
        int frames;
        std::size_t commands;
        int crowded;
        std::string fault;  // empty: read
    } cases[] = {
        {3, 3, most, 1, ""},
        {3, 4, 1, 1, "tag 4 shows a frame past the 3 of the header"},
        {0, 1, 0, 1, "tag 1 shows a frame past the 0 of the header"},
        {3, 1, most + 1, 1, "tag 0: a frame with more than " + std::to_string(most) + " commands"},
        {65535, full_frames, most, full_frames, ""},
        {65535, full_frames + 1, most, full_frames + 1,
         "tag " + std::to_string(2 * full_frames) + ": more than " + std::to_string(MovieFile::kMaxCommands) +
             " commands in the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::string error;
        const std::optional<MovieFile> movie =
            MovieFile::Parse(movie_of(c.frame_count, c.frames, c.commands, c.crowded), error);
        // For the files that are read, the expected fault is empty, so this also checks that
        // success leaves no error text.
        EXPECT_EQ(error, c.fault);
        if (c.fault.empty()) {
            ASSERT_TRUE(movie);
            ASSERT_EQ(movie->frames.size(), static_cast<std::size_t>(c.frames));
            EXPECT_EQ(movie->frames[0].size(), most);
            // With every frame crowded the last one is full too; with only the first crowded it
            // must be empty.
            EXPECT_EQ(movie->frames.back().size(), c.crowded == c.frames ? most : 0u);
            // Arguments count up from 0, so the last is most - 1; a command dropped or put out of
            // order would show here.
            EXPECT_EQ(movie->frames[0].back().arguments, std::to_string(most - 1));
        } else {
            EXPECT_FALSE(movie);
        }
    }
}

} // namespace
