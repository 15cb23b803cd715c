// The adapter's own file reads (archive first, then the disk) and the data
// paths: the user-data folder and the language's replacement of a path.

#include "lumora/PackFile.h"
#include "lumora/PathManager.h"
#include "lumora/gui/SkinSettings.h"

#include "framework/resources/PakInterface.h"

#include "platform/files/Folders.h"

#include "support/ProcessLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vantr::lumora;

TEST(PathManager, UserDataGoesBelowTheProductFolderOrElseBesideTheProgram)
{
    // Created before the first PathManager, so that it catches every line the paths write.
    const testsupport::ProcessLog log;
    PathManager with_postfix;
    with_postfix.set_postfix("Vantrel58/Game");
    const std::string app_data = platform::app_data_folder();
    EXPECT_EQ(with_postfix.user_data_path("saves/profiles.dat"), app_data + "/Vantrel58/Game/saves/profiles.dat");
    // The postfix came first: later ones change nothing.
    with_postfix.set_postfix("Other");
    EXPECT_EQ(with_postfix.product_path(), app_data + "/Vantrel58/Game/");
    const std::string channel = "[LumoraWrapper.PathManager] ";
    // The whole added text is compared, so a second round of lines from the later product_path()
    // call would fail here.
    EXPECT_EQ(log.added(), channel + "Postfix: Vantrel58/Game\n" + channel + "Process path: " +
                               platform::program_folder() + "/\n" + channel + "System's user path: " + app_data +
                               "/\n" + channel + "System's product path: " + app_data + "/Vantrel58/Game/\n")
        << "the paths are logged once, a line each";

    // With no postfix there is no product folder: its path is empty and user data falls back to
    // the program's folder.
    PathManager without;
    EXPECT_EQ(without.user_data_path("saves/x"), platform::program_folder() + "/saves/x");
    EXPECT_EQ(without.product_path(), "");
}

// The four paths are logged as four lines, so the recent-log section of
// an error box shows them apart.
TEST(PathManager, ThePathsAreLoggedOneALine)
{
    const testsupport::ProcessLog log;
    PathManager paths;
    paths.set_postfix("Vantrel58/Lines");
    const std::string product = paths.product_path();
    // Each entry is counted together with its line break, which fails both when two paths run
    // together on a line and when one is logged twice.
    for (const std::string& line : {std::string("Postfix: Vantrel58/Lines\n"), "Process path: " + platform::program_folder() + "/\n",
                                   "System's product path: " + product + "\n"})
        EXPECT_EQ(log.count(line), 1u) << line << log.added();
}

TEST(PathManager, ALanguageFolderGoesAfterTheDataFolder)
{
    // The language is shared by the whole process, so it is set back to empty at the end, before
    // other tests ask for paths.
    set_language("ru");
    // The folder goes in right after "data" and the result is in lower case. Separators stay as
    // they were, so "DATA\sounds\click" keeps its backslashes after "data/ru". Whatever stands
    // before the data folder is dropped: "mods/data/x.png" becomes "data/ru/x.png". A path without
    // a data folder has no replacement and gives nullopt.
    const struct
    {
        const char* path;
        std::optional<std::string> localized;
    } cases[] = {
        {"Data/Gui/Menu/bg.png", "data/ru/gui/menu/bg.png"},
        {"DATA\\sounds\\click", "data/ru\\sounds\\click"},
        {"mods/data/x.png", "data/ru/x.png"},
        {"images/x.png", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localized_data_path(c.path), c.localized) << c.path;
    set_language("");
}

TEST(PackFile, LinesKeepTheirBreakFromDiskAndFromTheArchive)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.path() / "list.txt", "one\r\ntwo\nlast");
    // No archive is mounted by this test yet, so this read comes from the disk. The mode "rb"
    // matters as well: the first line must keep its "\r\n" unchanged.
    Vorn::PakFile* file = pack_fopen(dir.file("list.txt"), "rb");
    ASSERT_NE(file, nullptr);
    char line[64];
    ASSERT_NE(pack_fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "one\r\n");
    ASSERT_NE(pack_fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "two\n");
    // The last line has no break and is returned without one; only the call after it reports the
    // end with null.
    ASSERT_NE(pack_fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "last");
    EXPECT_EQ(pack_fgets(line, sizeof line, file), nullptr);
    EXPECT_EQ(pack_fclose(file), 0);
    EXPECT_EQ(pack_fopen(dir.file("missing.txt"), "r"), nullptr);

    // The configuration's default playlist name finds the demo's playlist.
    Vorn::PakInterface pak;
    ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
    file = pack_fopen("Data/Music/playlist.txt", "rt");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(pack_fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "data/music/dusk.ogg\n");
    // Closed while pak, which holds the archive, is still alive.
    pack_fclose(file);
}
