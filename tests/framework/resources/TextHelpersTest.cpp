#include "framework/resources/AppDataFolder.h"
#include "framework/resources/FindNoCase.h"
#include "framework/resources/WideFormat.h"

#include "platform/files/FileSystem.h"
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
