/*
 * Checks how the product version of a program file is found through a version library loaded at
 * run time. The fixture registers a made-up library whose three functions answer from a shared map
 * of file names to version blocks, and the reader under test reaches them by entry point name. The
 * map and the registration outlive a single test, so TearDown undoes both.
 */
#include "framework/app/FileVersionReader.h"

#include "platform/system/LibraryLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

using Vorn::FileVersionReader;

namespace {

// A version library over made-up files: each file's block is a run of
// "sub-block path\0value\0" pairs.
std::map<std::string, std::string>& Blocks()
{
    // The library's functions are plain functions without an object to hold data, so they and the
    // fixture meet in this one map.
    static std::map<std::string, std::string> blocks;
    return blocks;
}

uint32_t GetSize(const char* path, uint32_t* handle)
{
    *handle = 0;
    const auto found = Blocks().find(path);
    return found != Blocks().end() ? static_cast<uint32_t>(found->second.size()) : 0;
}

int GetBlock(const char* path, uint32_t, uint32_t length, void* block)
{
    const auto found = Blocks().find(path);
    // A buffer shorter than the block is refused, so a caller must ask GetSize first.
    if (found == Blocks().end() || length < found->second.size())
        return 0;
    std::memcpy(block, found->second.data(), found->second.size());
    return 1;
}

int QueryValue(const void* block, const char* subBlock, void** value, uint32_t* length)
{
    // Walks the pairs up to the terminating empty path.
    const char* at = static_cast<const char*>(block);
    while (*at != '\0')
    {
        // The value starts just past the path's terminator. The pointer handed out leads into the
        // caller's block and is good only as long as that block; the length includes the closing
        // zero.
        const char* text = at + std::strlen(at) + 1;
        if (std::strcmp(at, subBlock) == 0)
        {
            *value = const_cast<char*>(text);
            *length = static_cast<uint32_t>(std::strlen(text) + 1);
            return 1;
        }
        at = text + std::strlen(text) + 1;
    }
    return 0;
}

std::string Pair(const std::string& subBlock, const std::string& value)
{
    return subBlock + '\0' + value + '\0';
}

const std::string kUnicode = "\\StringFileInfo\\040904B0\\ProductVersion";
const std::string kAnsi = "\\StringFileInfo\\040904E4\\ProductVersion";
const std::string kGerman = "\\StringFileInfo\\040704B0\\ProductVersion";

class FileVersionReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::register_builtin_module(
            "version_test.dll",
            {{"GetFileVersionInfoSizeA", reinterpret_cast<platform::ProcAddress>(&GetSize)},
             {"GetFileVersionInfoA", reinterpret_cast<platform::ProcAddress>(&GetBlock)},
             {"VerQueryValueA", reinterpret_cast<platform::ProcAddress>(&QueryValue)}});
        // The extra zero after the last pair is the empty path that stops QueryValue. In both.exe
        // the ANSI entry comes first, so finding "1.0.3" shows that the reader's own order
        // decides, not the order in the block.
        Blocks() = {
            {"both.exe", Pair(kAnsi, "2.0") + Pair(kUnicode, "1.0.3") + '\0'},
            {"ansi.exe", Pair(kAnsi, "2.5") + '\0'},
            {"german.exe", Pair(kGerman, "3.0") + '\0'},
            {"nothing.exe", std::string(1, '\0')},
        };
    }
    void TearDown() override
    {
        platform::set_entry_point_hidden("version_test.dll", "VerQueryValueA", false);
        platform::unregister_builtin_module("version_test.dll");
        Blocks().clear();
    }
};

TEST_F(FileVersionReaderTest, UnicodeUsEnglishFirstThenWindowsLatin)
{
    FileVersionReader reader(platform::load_library("version_test.dll"));
    EXPECT_EQ(reader.ProductVersion("both.exe"), "1.0.3");
    EXPECT_EQ(reader.ProductVersion("ansi.exe"), "2.5");
    EXPECT_EQ(reader.ProductVersion("german.exe"), "");
    EXPECT_EQ(reader.ProductVersion("nothing.exe"), "");
    EXPECT_EQ(reader.ProductVersion("no-version-block.exe"), "");
}

TEST_F(FileVersionReaderTest, WithoutTheLibraryOrAnEntryPointEveryAnswerIsEmpty)
{
    FileVersionReader missing(nullptr);
    EXPECT_EQ(missing.ProductVersion("both.exe"), "");

    // One hidden entry point out of three is enough to make the reader give up.
    platform::set_entry_point_hidden("version_test.dll", "VerQueryValueA", true);
    FileVersionReader partial(platform::load_library("version_test.dll"));
    EXPECT_EQ(partial.ProductVersion("both.exe"), "");
}

} // namespace
