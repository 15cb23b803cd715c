/*
 * Checks where files go when the program's own folder or its working folder cannot be written.
 * ProgramFolderFiles tests the folders, then written_path sends paths inside an unwritable one to
 * the same relative place in the user's folder, and read_path prefers a copy found there. The
 * tests mostly use a folder that does not exist as the unwritable one, which holds for any user
 * running them. Folders can be changed after construction, and later answers follow the change.
 */
#include "platform/files/ProgramFolderFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ProgramFolderFiles;
using testsupport::TempDir;

TEST(ProgramFolderFiles, AWritableProgramFolderKeepsEveryPlace)
{
    TempDir program;
    TempDir user;
    // The constructor does the probing, so the folder must already be in its final state when the
    // object is made.
    const ProgramFolderFiles files(program.path().string(), user.path().string());
    EXPECT_TRUE(files.program_folder_writable());
    EXPECT_TRUE(fs::is_empty(program.path())) << "the probe is removed";
    // A stale copy is put in the user's folder for each name. If read_path preferred it here, the
    // program would read old content instead of what it has just written.
    for (const std::string below : {"crash.txt", "Data/properties.xml", "config/config.cfg.xml"}) {
        testsupport::write_file(user.path() / below, "a copy left by a run that could not write the program folder");
        // Both forms are tried: relative to the current folder, and absolute inside the program
        // folder.
        for (const std::string& path : {below, program.file(below)}) {
            EXPECT_EQ(files.written_path(path), path);
            EXPECT_EQ(files.read_path(path), path) << "what is written here is what is read";
        }
    }
    EXPECT_STREQ(files.crash_folder(), "") << "the current folder, as always";
}

TEST(ProgramFolderFiles, AProgramFolderThatCannotBeWrittenSendsItsFilesToTheUsersFolder)
{
    TempDir scratch;
    // No file can be made in a folder that is not there, whoever runs this.
    const std::string program = scratch.file("Program");
    const std::string user = scratch.file("home/data/game");
    const ProgramFolderFiles files(program, user);
    ASSERT_FALSE(files.program_folder_writable());
    // The whole chain home/data/game is created, not just its last folder.
    EXPECT_TRUE(fs::is_directory(user)) << "made, as files are to go there";
    EXPECT_EQ(files.user_folder(), user);

    struct Case {
        std::string path;
        std::string written;
    };
    // A path inside the program folder keeps only its part below that folder, with separators
    // cleaned up: "//config\x.cfg.xml" ends as "/config/x.cfg.xml". "Programs" begins with the
    // text "Program" but is another folder, so the comparison has to stop at a component's end.
    const Case cases[] = {
        {"crash.txt", user + "/crash.txt"},
        {"./profile.log", user + "/profile.log"},
        {"Data\\properties_en.xml", user + "/Data/properties_en.xml"},
        {program + "/config/config.cfg.xml", user + "/config/config.cfg.xml"},
        {scratch.file("program") + "//config\\x.cfg.xml", user + "/config/x.cfg.xml"}, // letter case as the file layer
        {scratch.file("Programs/x.txt"), scratch.file("Programs/x.txt")},              // another folder
        {scratch.file("elsewhere/x.txt"), scratch.file("elsewhere/x.txt")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.written_path(c.path), c.written) << c.path;
        // Until a copy exists, read_path returns the path exactly as given, backslashes included,
        // so files shipped with the program are still found.
        EXPECT_EQ(files.read_path(c.path), c.path) << c.path << ": no copy written yet";
    }

    // The copy written wins; a folder of its name is no copy.
    testsupport::write_file(user + "/Data/properties.xml", "written");
    EXPECT_EQ(files.read_path("Data/properties.xml"), user + "/Data/properties.xml");
    // Only a regular file may redirect reading; a test for mere existence would send the reader to
    // this folder.
    fs::create_directories(user + "/config/config.cfg.xml");
    EXPECT_EQ(files.read_path(program + "/config/config.cfg.xml"), program + "/config/config.cfg.xml");

    // crash_folder ends in a slash, unlike user_folder, and is empty when nothing is redirected,
    // so a file name can be put straight after it in both cases.
    EXPECT_EQ(std::string(files.crash_folder()), user + "/");
}

TEST(ProgramFolderFiles, TheFolderTheProgramNamesLaterTakesTheFiles)
{
    TempDir scratch;
    ProgramFolderFiles files(scratch.file("missing"), scratch.file("by-name"));
    const std::string player = scratch.file("Vantrel58/Product/publisher");
    // The trailing slash is dropped when stored; otherwise the path checked below would hold two
    // slashes in a row.
    files.set_user_folder(player + "/");
    EXPECT_TRUE(fs::is_directory(player));
    EXPECT_EQ(files.written_path("crash.txt"), player + "/crash.txt");
    EXPECT_EQ(std::string(files.crash_folder()), player + "/");

    // With an empty user's folder the path is returned unchanged, although the program folder is
    // still not writable.
    files.set_user_folder("");
    EXPECT_EQ(files.written_path("crash.txt"), "crash.txt") << "no user's folder: nowhere else to go";
    EXPECT_STREQ(files.crash_folder(), "");
}

TEST(ProgramFolderFiles, AFolderWithoutWritePermissionIsSeenAsSuch)
{
    // Permission bits do not stop the superuser, so the folder would be found writable and the
    // test would fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes anywhere; the game's read-only folder run covers this";
    TempDir scratch;
    const fs::path program = scratch.path() / "program";
    fs::create_directory(program);
    ::chmod(program.c_str(), 0555);
    // The answer is kept in a variable, so the permissions are back before it is judged.
    const bool writable = ProgramFolderFiles(program.string(), scratch.file("user")).program_folder_writable();
    ::chmod(program.c_str(), 0755);
    EXPECT_FALSE(writable);
}

// "-changedir" to a folder the player cannot write, beside a program folder
// they can: the files named without a folder go where the program works.
TEST(ProgramFolderFiles, AWorkingFolderThatCannotBeWrittenSendsTheFilesNamedWithoutAFolderToTheUsersFolder)
{
    TempDir program;
    TempDir scratch;
    const std::string user = scratch.file("user");
    const std::string working = scratch.file("working"); // not there: nobody can write it
    ProgramFolderFiles files(program.path().string(), user);
    ASSERT_TRUE(files.program_folder_writable());
    EXPECT_FALSE(fs::exists(user)) << "nothing goes there yet";
    // The user's folder, absent until now, is made at this point, because only now does something
    // have to go there.
    files.set_working_folder(working);
    EXPECT_FALSE(files.working_folder_writable());
    EXPECT_TRUE(fs::is_directory(user));
    for (const std::string name : {"crash.txt", "profile.log", "ScrError.txt", "data/properties.xml"})
        EXPECT_EQ(files.written_path(name), user + "/" + name);
    // An absolute path inside the working folder is redirected just like a relative one.
    EXPECT_EQ(files.written_path(working + "/data/properties_en.xml"), user + "/data/properties_en.xml");
    // The two folders are judged separately: an unwritable working folder does not redirect
    // absolute paths into a writable program folder.
    EXPECT_EQ(files.written_path(program.file("config/config.cfg.xml")), program.file("config/config.cfg.xml"))
        << "the program folder's own files stay where they can be written";
    EXPECT_EQ(std::string(files.crash_folder()), user + "/");

    // The redirection is not permanent: with a writable working folder, relative names are left
    // alone again.
    files.set_working_folder(program.path().string());
    EXPECT_EQ(files.written_path("crash.txt"), "crash.txt");
    EXPECT_STREQ(files.crash_folder(), "");
}

TEST(ProgramFolderFiles, HoldsThePathsInsideItsFoldersOnly)
{
    TempDir scratch;
    const std::string program = scratch.file("Program");
    const std::string user = scratch.file("Vantrel58/Product/publisher");
    ProgramFolderFiles files(program, user);
    // The folders named here do not exist, so the answer comes from the path itself.
    // "data/../data2/" steps back and stays inside, while "data/../../x/" climbs one level too
    // far. As with written_path, whole components count, so "Programs" is outside "Program".
    struct Case {
        std::string path;
        bool held;
    };
    const Case cases[] = {
        {"data/", true},
        {"./Data/Sub/../", true},
        {"data/../data2/", true},
        {".", true},
        {program + "/data/", true},
        {scratch.file("program") + "/DATA", true}, // letter case as the file layer
        {user + "/data/", true},
        {user, true},
        {"data/../../x/", false},
        {"../x/", false},
        {program + "/../x/", false},
        {scratch.file("Programs/data/"), false},
        {scratch.file("Vantrel58/Product/other/"), false},
        {"/", false},
        {"/etc/", false},
        {"/../" + program.substr(1) + "/data/", true}, // above the root there is only the root
    };
    for (const Case& c : cases)
        EXPECT_EQ(files.holds(c.path), c.held) << c.path;
}
