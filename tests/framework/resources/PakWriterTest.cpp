/*
 * Compares the writer's output byte for byte with an image assembled field by field, so layout,
 * replacement and scrambling are checked together, and then checks which names it refuses.
 */
#include "framework/resources/PakWriter.h"

#include "PakTestArchive.h"
#include "framework/resources/PakFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Vorn::PakWriter;

namespace {

TEST(PakWriter, WritesTheDirectoryThenTheDataScrambled)
{
    PakWriter writer;
    writer.AddFile("data//xml/a.xml", "AB", 0x0102030405060708ull);
    writer.AddFile("b", "");
    // Matching ignores case, slash style and doubled slashes. The new entry keeps the first one's
    // place ahead of "b" but brings its own spelling, size 3 and time 9.
    writer.AddFile("DATA\\XML\\A.XML", "new", 9);  // replaces the first
    const std::string expected = paktest::RawArchive()
                                     .Header(Vorn::kPakMagic, 0)
                                     .Record("DATA\\XML\\A.XML", 3, 9)
                                     .Record("b", 0)
                                     .End()
                                     .Data("new")
                                     .Scrambled();
    EXPECT_EQ(writer.FileCount(), 2u);
    EXPECT_EQ(writer.Build(), expected);
}

TEST(PakWriter, RefusesNamesTheReaderCouldNotFind)
{
    // 256 characters are one too many for the one-byte length in a record; 255 still pass below.
    for (const std::string& name : {std::string(), std::string("/"), std::string("a/../b"), std::string("./a"), std::string("a/."), std::string(256, 'n')}) {
        PakWriter writer;
        EXPECT_THROW(writer.AddFile(name, "x"), std::runtime_error) << name;
        EXPECT_EQ(writer.FileCount(), 0u);
    }
    PakWriter writer;
    EXPECT_NO_THROW(writer.AddFile(std::string(255, 'n'), "x"));
    EXPECT_THROW(writer.AddFolder("/no/such/folder"), std::runtime_error);
}

} // namespace
