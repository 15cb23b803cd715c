#include "framework/resources/AppDataFolder.h"
#include "framework/resources/DebugPrintW.h"
#include "framework/resources/FindNoCase.h"
#include "framework/resources/WideFormat.h"

#include "platform/files/FileSystem.h"
#include "platform/system/DebugOutput.h"
#include "platform/files/Folders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WideFormat, FormatsOnTheStackAndOnTheHeap)
{
    EXPECT_EQ(Vorn::WideFormat(L"%d-%ls-%s", 42, L"wide", "narrow"), L"42-wide-narrow");
    for (size_t length : {159u, 160u, 161u, 321u, 5000u}) {
        const std::wstring text(length, L'w');
        EXPECT_EQ(Vorn::WideFormat(L"%ls", text.c_str()), text) << length;
    }
    // Beyond the last capacity the text comes back cut to it.
    const std::wstring huge(1'400'000, L'h');
    EXPECT_EQ(Vorn::WideFormat(L"%ls", huge.c_str()), huge.substr(0, 1'310'720));
}

// Wide debug text reaches the debugger output narrowed to the game's code page.
TEST(DebugPrintW, SendsNarrowedTextToTheDebuggerOutput)
{
    std::string seen;
    const auto previous = platform::set_debug_output_sink([&](std::string_view text) { seen += text; });
    Vorn::DebugPrintW(L"%ls %d\n", L"\x041F\x0440\x0438\x0432\x0435\x0442 \x20AC\x4E00", 7);
    platform::set_debug_output_sink(previous);
    EXPECT_EQ(seen, "\xCF\xF0\xE8\xE2\xE5\xF2 \x88? 7\n");
}

TEST(FindNoCase, FirstPlaceIgnoringAsciiCase)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        int index;
    } const cases[] = {
        {"a radeon and a RADEON", "radeon", 2},
        {"driver GEFORCE", "geforce", 7},
        {"abc", "", 0},
        {"", "", -1},
        {"ab", "abc", -1},
        {"\xC0\xE0", "\xE0", 1},  // letters beyond A to Z keep their case
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vorn::FindNoCase(c.text, c.pattern), c.index) << c.text << " / " << c.pattern;
}

// The folder is process-wide and kept once computed: one test walks it all.
TEST(AppDataFolder, EmptyUntilNamedThenComputedOnce)
{
    EXPECT_EQ(Vorn::GetAppDataFolder(), "");
    Vorn::SetAppDataFolderName("\\..\\escape\\");
    EXPECT_EQ(Vorn::GetAppDataFolder(), "");

    Vorn::SetAppDataFolderName("\\Vantrel58\\Game\\Publisher\\");
    const std::string folder = Vorn::GetAppDataFolder();
    EXPECT_EQ(folder, platform::app_data_folder() + "\\Vantrel58\\Game\\Publisher\\");
    EXPECT_NE(platform::file_attributes(platform::app_data_folder()), platform::attribute::kInvalid);

    Vorn::SetAppDataFolderName("\\Other\\");
    EXPECT_EQ(Vorn::GetAppDataFolder(), folder);
}

} // namespace
