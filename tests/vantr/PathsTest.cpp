#include "vantr/PathBuffer.h"
#include "vantr/Paths.h"
#include "vantr/StrRange.h"
#include "vantr/TextConversion.h"

#include "platform/files/Folders.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantr;

// The folder ends before the last separator, and the extension starts at the last dot after it and
// keeps that dot. In "a.b/c" the dot belongs to the folder, so the extension is empty.
TEST(Paths, SplitPathCutsFolderNameAndExtension)
{
    struct Case { const char* path; const char* folder; const char* name; const char* extension; };
    const Case cases[] = {
        {"data/logic/levels/level1.xml", "data/logic/levels", "level1", ".xml"},
        {"x.log.ini", "", "x.log", ".ini"},
        {"save/", "save", "", ""},
        {"a.b/c", "a.b", "c", ""},
        {".ini", "", "", ".ini"},
        {"x\\y/z.txt", "x\\y", "z", ".txt"},
        {"c:\\dir\\", "c:\\dir", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        StrRange folder, name, extension;
        split_path(StrRange(c.path), folder, name, extension);
        EXPECT_EQ(folder.str(), c.folder) << c.path;
        EXPECT_EQ(name.str(), c.name) << c.path;
        EXPECT_EQ(extension.str(), c.extension) << c.path;
    }
    StrRange folder, name, extension;
    split_path(StrRange(nullptr), folder, name, extension);
    EXPECT_TRUE(folder.empty() && name.empty() && extension.empty());
}

// A / is added only when the folder is neither empty nor already ended by a separator of either
// kind.
TEST(Paths, JoinPathAddsOneSeparator)
{
    struct Case { const char* folder; const char* name; const char* extension; const char* path; };
    const Case cases[] = {
        {"data", "level1", ".xml", "data/level1.xml"},
        {"data/", "a", "", "data/a"},
        {"data\\", "a", ".b", "data\\a.b"},
        {"", "a", ".b", "a.b"},
    };
    for (const auto& c : cases) {
        PathBuffer out;
        ASSERT_TRUE(join_path(c.folder, c.name, c.extension, out));
        EXPECT_STREQ(out.c_str(), c.path);
    }
    PathBuffer out("kept", 4);
    // The name alone would just fill the buffer; "d/" makes the result two characters too long.
    std::string long_name(PathBuffer::kCapacity, 'n');
    EXPECT_FALSE(join_path("d", long_name, "", out));
    EXPECT_STREQ(out.c_str(), "kept");
}

TEST(Paths, PathBufferEditsStayInsideTheBuffer)
{
    // The count is cut at the end of the text: erasing 10 from position 3 of "abcdef" removes
    // "def". Position 6 equals the size, so nothing goes.
    struct Case { std::size_t position; std::size_t count; const char* left; };
    const Case cases[] = {
        {3, PathBuffer::npos, "abc"}, {3, 10, "abc"}, {1, 2, "adef"}, {6, 1, "abcdef"}, {0, 0, "abcdef"},
    };
    for (const auto& c : cases) {
        PathBuffer text("abcdef", 6);
        text.erase(c.position, c.count);
        EXPECT_STREQ(text.c_str(), c.left);
        EXPECT_EQ(text.size(), std::string(c.left).size());
    }

    PathBuffer path;
    ASSERT_TRUE(path.assign("c:\\dir/file"));
    // The separators are at 2 and 6. Passing each result back as the limit climbs one folder at a
    // time until npos.
    EXPECT_EQ(path.find_last_of("\\/"), 6u);
    EXPECT_EQ(path.find_last_of("\\/", 6), 2u) << "only characters before the position count";
    EXPECT_EQ(path.find_last_of("\\/", 2), PathBuffer::npos);
    EXPECT_EQ(path.find_last_of("x"), PathBuffer::npos);

    PathBuffer full;
    std::string almost(PathBuffer::kCapacity - 1, 'a');
    ASSERT_TRUE(full.assign(almost.c_str()));
    EXPECT_TRUE(full.append("b"));
    EXPECT_FALSE(full.append("c")) << "text that does not fit is refused";
    EXPECT_EQ(full.size(), PathBuffer::kCapacity);
    EXPECT_EQ(full.back(), 'b');
    // Empty text needs no room, so even a full buffer accepts it.
    EXPECT_TRUE(full.append(""));
    PathBuffer copy = full;
    EXPECT_FALSE(copy.append(full));
    // The length is kCapacity + 1, one too many. It also exceeds the string and its terminator, so
    // it has to be refused before the text is copied.
    EXPECT_TRUE(PathBuffer(almost.c_str(), almost.size() + 2).empty());
}

TEST(Paths, FoldersComeFromThePlatform)
{
    PathBuffer out;
    EXPECT_EQ(get_module_path(out), platform::program_path().size());
    EXPECT_STREQ(out.c_str(), platform::program_path().c_str());
    EXPECT_GT(get_temp_folder(out), 0u);
    EXPECT_EQ(out.back(), '/');
    EXPECT_EQ(get_current_folder(out), platform::current_folder().size());
    get_app_data_folder(out);
    EXPECT_EQ(std::string(out.c_str()), platform::app_data_folder());
    // The folder written by the previous call must not remain in the buffer when the look-up
    // fails.
    EXPECT_EQ(get_special_folder(out, 12345), 0u);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(to_short_path(L"a/b", out), 3u);
}

// The conversions return the number of characters written, and empty input counts as a failure.
TEST(TextConversion, ConvertsWithTheAnsiCodePage)
{
    std::string narrow = "kept";
    EXPECT_EQ(to_narrow(L"", narrow), -1);
    EXPECT_EQ(narrow, "kept") << "a failed conversion leaves the output";
    // In Windows-1251 the capitals run from 0xC0 for U+0410, so U+0416 becomes 0xC6. The x is no
    // hex digit and so ends the escape.
    EXPECT_EQ(to_narrow(L"\x0416x", narrow), 2);  // Ж
    EXPECT_EQ(narrow, "\xC6x");
    // The same letter takes two bytes in UTF-8, and the result counts bytes.
    EXPECT_EQ(to_narrow(L"\x0416", narrow, code_page::kUtf8), 2);
    EXPECT_EQ(narrow, "\xD0\x96");
    EXPECT_EQ(to_narrow(L"a", narrow, 437), -1);
    EXPECT_EQ(to_narrow(L"\x4E2D", narrow), 1) << "no form in the code page";
    EXPECT_EQ(narrow, "?");

    std::wstring wide = L"kept";
    EXPECT_EQ(to_wide("", 0, wide), -1);
    EXPECT_EQ(wide, L"kept");
    EXPECT_EQ(to_wide("\xC6\xE6", 2, wide), 2);
    EXPECT_EQ(wide, L"\x0416\x0436");

    EXPECT_EQ(ansi_to_wide("\xC0z"), L"\x0410z");
    EXPECT_EQ(wide_to_ansi(L"\x0410z"), "\xC0z");
    // This form has no error result, so the -1 that to_wide gives for empty input shows up as an
    // empty string.
    EXPECT_EQ(ansi_to_wide(""), L"");
}
