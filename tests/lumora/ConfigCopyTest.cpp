/*
 * Checks how settings are put together from a shipped file and a player's copy of it where the
 * program folder cannot be written. Each simulated start loads both files into a document, fills
 * in the defaults and saves; the tests then compare values and the files' exact text. The copy
 * holds just what differs from the shipped file, which lets a later shipped value reach the
 * player. Starts within a test share the files, so their order matters.
 */
#include "lumora/ConfigCopy.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ConfigValueReadOnly.h"

#include "support/ProcessLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace vantr::lumora;
using testsupport::read_file;
using testsupport::write_file;

namespace {

// Declaration and line ends are those the document writes, so that whole files can be compared as
// text.
std::string config(const std::string& elements)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n" + elements + "</root>\r\n";
}

// One start of a program whose folder cannot be written: the document
// with the game's values, loaded through the copy and saved back.
struct Start
{
    // Members are initialised in the order declared, and the values register with the document, so
    // it has to come first.
    ConfigDocument document;
    ConfigValueReadOnly<std::string> server{document, "crash_report/@server", ""};
    ConfigValueReadOnly<float> dt{document, "app/@dt", 0.032f};
    ConfigValueReadOnly<bool> debug_keys{document, "debug/@debug_keys", false};

    Start(const std::string& shipped, const std::string& copy)
    {
        ConfigCopy files(shipped, copy);
        loaded = files.load(document);
        damage = files.damage();
        // The argument is evaluated before the save begins: the defaults are in the document by
        // then, and the result tells whether the load pass changed anything.
        files.save(document, document.load_values());
    }
    bool loaded = false;
    std::optional<DamagedFile> damage;
};

class ConfigCopyTest : public ::testing::Test
{
protected:
    testsupport::TempDir dir;
    std::string shipped = dir.file("program/config/config.cfg.xml");
    std::string copy = dir.file("player/config/config.cfg.xml");
};

} // namespace

TEST_F(ConfigCopyTest, AnUpdateOfTheShippedFileReachesThePlayerWhileTheirOwnChangesStay)
{
    write_file(shipped, config("  <crash_report server=\"first.example:80\" />\r\n"));
    {
        const Start first(shipped, copy);
        EXPECT_TRUE(first.loaded);
        EXPECT_EQ(first.server.value(), "first.example:80");
    }
    const std::string defaults = read_file(copy);
    EXPECT_EQ(defaults, config("  <app\r\n    dt=\"0.0320000015\" />\r\n  <debug\r\n    debug_keys=\"false\" />\r\n"))
        << "the defaults put in, and nothing that was shipped";

    write_file(shipped, config("  <crash_report server=\"second.example:80\" />\r\n"));
    // The copy has no server of its own, so the new shipped address shows through.
    const Start updated(shipped, copy);
    EXPECT_EQ(updated.server.value(), "second.example:80");
    EXPECT_EQ(read_file(copy), defaults) << "nothing new to keep";

    // A value changed in the copy outranks the shipped one; a copy that
    // holds shipped values (as the game once wrote it) keeps only the rest.
    write_file(copy, config("  <app dt=\"0.01\" />\r\n  <crash_report server=\"second.example:80\" />\r\n"
                            "  <debug debug_keys=\"true\" />\r\n"));
    const Start changed(shipped, copy);
    EXPECT_EQ(changed.dt.value(), 0.01f);
    EXPECT_TRUE(changed.debug_keys.value());
    // The server equals the shipped one and is dropped. The text "0.01" stays as it was read; a
    // float assigned anew would be written as "0.00999999978".
    EXPECT_EQ(read_file(copy), config("  <app\r\n    dt=\"0.01\" />\r\n  <debug\r\n    debug_keys=\"true\" />\r\n"));

    // Once the shipped file holds every value of the copy, there is none.
    write_file(shipped, config("  <app dt=\"0.01\" />\r\n  <crash_report server=\"second.example:80\" />\r\n"
                               "  <debug debug_keys=\"true\" />\r\n"));
    // The copy still holds dt and debug_keys from the step before; both now match the shipped
    // file, so nothing is left to store and the copy is removed.
    const Start complete(shipped, copy);
    EXPECT_FALSE(std::filesystem::exists(copy));
    const Start again(shipped, copy);
    EXPECT_FALSE(std::filesystem::exists(copy)) << "none written where nothing differs";
}

TEST_F(ConfigCopyTest, ADamagedCopyIsKeptAsBadAndTheShippedValuesAreUsed)
{
    write_file(shipped, config("  <crash_report server=\"second.example:80\" />\r\n  <app dt=\"0.05\" />\r\n"));
    // The cut falls inside the last element, after a complete server value, so the test can tell
    // whether part of a damaged copy is used.
    const std::string damaged = "<?xml version=\"1.0\"?>\r\n<root>\r\n  <crash_report server=\"mine\" />\r\n  <debug deb";
    write_file(copy, damaged);
    // Created before the start, so that its messages are among those added.
    const testsupport::ProcessLog log;
    const Start start(shipped, copy);
    ASSERT_TRUE(start.damage);
    EXPECT_EQ(start.damage->kind, "app_config");
    EXPECT_EQ(start.damage->path, copy);
    EXPECT_EQ(start.damage->copy, copy + ".bad");
    EXPECT_EQ(read_file(copy + ".bad"), damaged);
    EXPECT_EQ(start.server.value(), "second.example:80") << "nothing of the damaged copy";
    // The shipped file already gives dt, which leaves the debug default as the one value to store.
    EXPECT_EQ(read_file(copy), config("  <debug\r\n    debug_keys=\"false\" />\r\n")) << "written anew";
    EXPECT_NE(log.added().find("damaged file '" + copy + "': "), std::string::npos) << log.added();
    // The first start has replaced the damaged copy with a whole one, so there is nothing to
    // report now.
    const Start again(shipped, copy);
    EXPECT_FALSE(again.damage) << "told once";
}

TEST_F(ConfigCopyTest, WhereTheProgramFolderCanBeWrittenTheShippedFileTakesTheDefaults)
{
    write_file(shipped, config("  <crash_report server=\"first.example:80\" />\r\n"));
    // The same path for both files stands for a writable program folder: defaults and shipped
    // values then end up together in one file.
    const Start first(shipped, shipped);
    const std::string written = read_file(shipped);
    EXPECT_NE(written.find("server=\"first.example:80\""), std::string::npos) << written;
    EXPECT_NE(written.find("dt=\"0.0320000015\""), std::string::npos) << written;
    const Start again(shipped, shipped);
    EXPECT_EQ(again.server.value(), "first.example:80");
    EXPECT_EQ(read_file(shipped), written);
    EXPECT_FALSE(std::filesystem::exists(dir.file("player")));
}
