/*
 * Checks the demo file that wraps an event stream: its exact bytes, a round trip through disk, the
 * older version 1 layout and the refusal of damaged input. The small helpers assemble files byte
 * by byte, independently of DemoFile, so that a mistake shared by its writer and its reader would
 * still show. Loading also takes the product version the caller expects, and a file recorded by
 * another one is refused.
 */
#include "framework/app/demo/DemoFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using Vorn::Buffer;
using Vorn::DemoFile;

namespace {

// Four bytes, lowest first, whatever the host's byte order: 0x42BEEF78 becomes 78 EF BE 42.
std::string Long(uint32_t value)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// A version-2 file by hand: header, marker section, end count, stream.
std::string HandMade(const std::string& version, const std::string& section, uint32_t endCount,
                     const std::string& stream, uint32_t fileVersion = 2)
{
    std::string out = Long(0x42BEEF78) + Long(fileVersion) + Long(0x01020304);
    // The text's length takes two bytes, low byte first. The high one is fixed at zero, so this
    // helper suits versions shorter than 256 characters.
    out += static_cast<char>(version.size());
    out += '\0';
    out += version;
    if (fileVersion > 1)
        out += Long(static_cast<uint32_t>(section.size())) + section;
    return out + Long(endCount) + stream;
}

// The section holds one marker whatever `count` claims, so passing 2 makes a section that promises
// more than it has.
std::string OneMarkerSection(uint32_t count)
{
    return Long(count) + std::string("\x02\x00", 2) + "go" + Long(77);
}

} // namespace

TEST(DemoFile, HeaderIsByteExact)
{
    DemoFile file;
    file.mRandSeed = 0xA1B2C3D4;
    file.mProductVersion = "1.0.5";
    file.mMarkers = {{"go", 77}};
    file.mEndUpdateCount = 1234;
    Buffer stream;
    stream.WriteBits(0x5, 3); // three bits: one byte on disk

    // The 12 is the section's size: 4 bytes of count, 2 of name length, 2 for "go" and 4 for the
    // update 77. The explicit lengths keep the zero bytes, at which a plain literal would end.
    const std::string expected = std::string("\x78\xEF\xBE\x42", 4) + Long(2) + Long(0xA1B2C3D4) +
                                 std::string("\x05\x00", 2) + "1.0.5" + Long(12) + OneMarkerSection(1) +
                                 Long(1234) + "\x05";
    EXPECT_EQ(file.Serialize(stream), expected);
}

TEST(DemoFile, SavedFileLoadsBackWithItsStream)
{
    testsupport::TempDir dir;
    DemoFile file;
    file.mRandSeed = 99;
    file.mProductVersion = "2.1";
    file.mMarkers = {{"start", 3}, {"boss", 4000}};
    file.mEndUpdateCount = 5000;
    Buffer stream;
    stream.WriteLong(0xDEADBEEF);
    // A single bit after the 32 shows that a stream ending within a byte survives the trip.
    stream.WriteBits(1, 1);
    ASSERT_TRUE(file.Save(dir.file("a.dmo"), stream));

    DemoFile read;
    Buffer readStream;
    std::string error;
    ASSERT_TRUE(read.Load(dir.file("a.dmo"), "2.1", readStream, error)) << error;
    EXPECT_EQ(read.mRandSeed, 99u);
    EXPECT_EQ(read.mMarkers, file.mMarkers);
    EXPECT_EQ(read.mEndUpdateCount, 5000);
    EXPECT_EQ(readStream.ReadLong(), 0xDEADBEEFu);
    EXPECT_EQ(readStream.ReadBits(1, false), 1u);
}

TEST(DemoFile, VersionOneHasNoMarkerSection)
{
    DemoFile file;
    Buffer stream;
    std::string error;
    // In version 1 the end count follows the product version directly, without even a section
    // size.
    ASSERT_TRUE(file.Parse(HandMade("v", "", 42, "\x11", 1), "v", stream, error)) << error;
    EXPECT_EQ(file.mVersion, 1u);
    EXPECT_EQ(file.mEndUpdateCount, 42);
    EXPECT_TRUE(file.mMarkers.empty());
    EXPECT_EQ(stream.ReadByte(), 0x11);
}

TEST(DemoFile, DamagedOrForeignFilesAreRefused)
{
    // The intact file most cases are derived from. It must parse at the end, which shows that the
    // refusals come from the damage and not from the helper.
    const std::string good = HandMade("v", OneMarkerSection(1), 9, "\x01");
    const std::string invalid = "Invalid demo file.\n";
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string messageStart;
    };
    // The signature, file version and seed fill bytes 0 to 11 and the text length 12 and 13. A cut
    // at 10 therefore falls inside the seed, and a cut at 14 leaves a length of 1 with no text
    // behind it.
    const Case cases[] = {
        {"empty", "", invalid},
        {"wrong signature", Long(0x42BEEF79) + good.substr(4), invalid},
        {"cut in the header", good.substr(0, 10), invalid},
        {"cut in the version text", good.substr(0, 14), invalid},
        {"section longer than the file", HandMade("v", OneMarkerSection(1), 9, "").substr(0, 20) + Long(500), invalid},
        {"more markers counted than held", HandMade("v", OneMarkerSection(2), 9, "\x01"), invalid},
        {"ends after the end update count", HandMade("v", OneMarkerSection(1), 9, ""),
         invalid + "The file holds no events."},
        {"other version", HandMade("w", OneMarkerSection(1), 9, "\x01"), "This demo file appears to be for 'w'"},
        {"file version 0", HandMade("v", "", 9, "\x01", 0), invalid + "Its version 0 is not one this program plays"},
        {"file version 3", HandMade("v", OneMarkerSection(1), 9, "\x01", 3),
         invalid + "Its version 3 is not one this program plays"},
    };
    for (const Case& c : cases) {
        DemoFile file;
        Buffer stream;
        std::string error;
        EXPECT_FALSE(file.Parse(c.bytes, "v", stream, error)) << c.what;
        // Only the start is compared, because a message may go on with further detail.
        EXPECT_EQ(error.substr(0, c.messageStart.size()), c.messageStart) << c.what;
    }
    DemoFile file;
    Buffer stream;
    std::string error;
    EXPECT_TRUE(file.Parse(good, "v", stream, error)) << error;
}

TEST(DemoFile, LoadNamesTheFile)
{
    testsupport::TempDir dir;
    DemoFile file;
    Buffer stream;
    std::string error;
    EXPECT_FALSE(file.Load(dir.file("none.dmo"), "v", stream, error));
    EXPECT_EQ(error, "Demo file not found: " + dir.file("none.dmo"));

    testsupport::write_file(dir.file("bad.dmo"), "garbage");
    EXPECT_FALSE(file.Load(dir.file("bad.dmo"), "v", stream, error));
    // For a file that exists but does not parse, only the presence of its path in the message is
    // required, not the exact wording.
    EXPECT_NE(error.find(dir.file("bad.dmo")), std::string::npos) << error;
}
