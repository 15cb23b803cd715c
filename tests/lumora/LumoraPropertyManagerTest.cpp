/*
 * Checks how property sets are written to XML and read back, from exact bytes to files packed in
 * an archive. A set's name is a path whose parts become nested elements, and its properties become
 * the attributes of the last one. Saving happens through save_if_modified() or, for a manager with
 * unsaved edits, in its destructor. That is why managers sit in inner blocks: the block has to end
 * before the file on disk is compared.
 */
#include "lumora/LumoraPropertyManager.h"
#include "lumora/XmlAttributesReader.h"

#include "TestFolder.h"

#include "framework/app/util/DataFile.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakInterface.h"
#include "platform/window/MessageBox.h"
#include "vantr/ArcFormatsManager.h"
#include "vantr/Properties.h"
#include "vantr/Property.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

using vantr::lumora::LumoraPropertyManager;
using vantr::properties::Property;
using testsupport::read_file;
using testsupport::write_file;
namespace fs = std::filesystem;

namespace {

// The byte-exact comparisons put this in front of the elements, including the blank line and the
// "\r\n" breaks.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n\r\n";

using Sets = std::map<std::string, std::map<std::string, std::string>>;

// Takes a snapshot that can be compared with ==, whatever order the properties were added in. A
// set without properties makes no entry, because result[name] is reached only from the inner loop.
Sets sets_of(const LumoraPropertyManager& manager)
{
    Sets result;
    for (const auto& [name, set] : manager.sets())
        for (const Property* property : set->properties())
            result[name][property->name()] = property->value();
    return result;
}

void put(LumoraPropertyManager& manager, const std::string& set, const std::string& name, const std::string& value)
{
    // An existing set is reused, so several calls can fill one set, as the two properties of
    // "menu/item.00002" do.
    vantr::properties::Properties* properties = manager.find(set);
    if (!properties)
        properties = manager.create(set);
    properties->add(std::make_shared<Property>(name, value));
}

class LumoraPropertyManagerTest : public ::testing::Test
{
protected:
    testsupport::TempDir dir;
    // Uses dir in its initializer, so it has to stay declared after it.
    std::string file = dir.file("xml/properties.xml");
};

} // namespace

TEST_F(LumoraPropertyManagerTest, ExampleFileByteExactAndReadBack)
{
    // The output is sorted, not in the order of the calls below: "menu" comes before "top", and
    // "color" before "z", although both were added later. A five-digit list number is dropped, so
    // "item.00001" is written as "item." and its position among its siblings carries the number.
    // The ending of "version.2" is no such number and is kept.
    const std::string text = kHead +
                              "<menu>\r\n"
                              "  <item.\r\n"
                              "    color=\"255;0;0\"\r\n"
                              "  />\r\n"
                              "  <item.\r\n"
                              "    color=\"0;0;255\"\r\n"
                              "    z=\"&quot;a&amp;b&lt;c&gt;&quot;\"\r\n"
                              "  />\r\n"
                              "  <play\r\n"
                              "    position=\"10;20\"\r\n"
                              "  />\r\n"
                              "  <version.2\r\n"
                              "    a=\"1\"\r\n"
                              "  />\r\n"
                              "</menu>\r\n\r\n"
                              "<top\r\n"
                              "  x=\"\xC0\"\r\n"
                              "/>\r\n\r\n";
    {
        LumoraPropertyManager manager;
        manager.open(file);  // nothing there yet
        EXPECT_TRUE(manager.sets().empty());
        // A single byte, one character in windows-1251. It must reach the file as it is and not as
        // a two-byte UTF-8 sequence.
        put(manager, "top", "x", "\xC0");
        put(manager, "menu/play", "position", "10;20");
        put(manager, "menu/item.00001", "color", "255;0;0");
        put(manager, "menu/item.00002", "z", "\"a&b<c>\"");
        put(manager, "menu/item.00002", "color", "0;0;255");
        put(manager, "menu/version.2", "a", "1");
        manager.create("menu/empty");  // a set without properties is not written
        manager.save_if_modified();    // into a folder that does not exist yet
        // The save clears the flag, so the destructor at the end of this block has nothing left to
        // write.
        EXPECT_FALSE(manager.modified());
        EXPECT_EQ(read_file(file), text);
    }
    LumoraPropertyManager reread;
    reread.open(file);
    EXPECT_EQ(sets_of(reread), (Sets{{"top", {{"x", "\xC0"}}},
                                     {"menu/play", {{"position", "10;20"}}},
                                     {"menu/item.00001", {{"color", "255;0;0"}}},
                                     {"menu/item.00002", {{"color", "0;0;255"}, {"z", "\"a&b<c>\""}}},
                                     {"menu/version.2", {{"a", "1"}}}}));
    EXPECT_FALSE(reread.modified());
}

TEST_F(LumoraPropertyManagerTest, ListElementsAreNumberedPerPathOnReading)
{
    // The counter belongs to the path, so the item inside "sub" starts again at 00001. The text
    // also has no declaration and two top elements, and both must be accepted.
    write_file(file, "<menu><item. a=\"1\"/><item. a=\"2\"/><sub><item. b=\"3\"/></sub></menu><other c=\"4\"/>");
    LumoraPropertyManager manager;
    manager.open(file);
    EXPECT_EQ(sets_of(manager), (Sets{{"menu/item.00001", {{"a", "1"}}},
                                      {"menu/item.00002", {{"a", "2"}}},
                                      {"menu/sub/item.00001", {{"b", "3"}}},
                                      {"other", {{"c", "4"}}}}));
}

TEST_F(LumoraPropertyManagerTest, ReplacesAReadOnlyFileAndKeepsThePreviousAsBackup)
{
    // An old backup is already there, so the save has to replace it as well as the file.
    write_file(file + ".bak", "older");
    write_file(file, "<a x=\"1\"/>");
    fs::permissions(file, fs::perms::owner_read);
    {
        LumoraPropertyManager manager;
        manager.open(file);
        // Changing a value through the property alone must mark the manager as modified, since
        // nothing here asks for a save.
        manager.find("a")->find("x")->set_value("2");
    }  // saved when destroyed
    EXPECT_EQ(read_file(file), kHead + "<a\r\n  x=\"2\"\r\n/>\r\n\r\n");
    // The backup is the previous file byte for byte, without the declaration a new save would add.
    EXPECT_EQ(read_file(file + ".bak"), "<a x=\"1\"/>");
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(LumoraPropertyManagerTest, FailedSaveIsReportedKeepsTheFileAndStaysModified)
{
    write_file(file, "<a x=\"1\"/>");
    std::string box;
    // Answers the error box with OK and keeps its text in a local, so the earlier answerer has to
    // be put back before the test ends.
    const auto previous = platform::set_message_box_answerer([&box](const platform::MessageBoxRequest& request) {
        box = request.caption + ": " + request.text;
        return platform::IDOK;
    });
    {
        LumoraPropertyManager manager;
        manager.open(file);
        // A folder under the temporary name keeps a file from being created there, so the save
        // fails before the real file is touched.
        fs::create_directories(file + ".tmp");  // the new version cannot be written
        manager.find("a")->find("x")->set_value("2");
        manager.save_if_modified();
        EXPECT_TRUE(manager.modified());
        EXPECT_EQ(box, "Error: Properties was not saved: " + file);
        // Emptied so that the text checked after the block can come only from the destructor's own
        // attempt, which needs the manager to be still modified.
        box.clear();
    }  // the destructor tries once more and never writes another format over the file
    // Put back only after the block, because the destructor's box has to be caught too.
    platform::set_message_box_answerer(previous);
    EXPECT_EQ(box, "Error: Properties was not saved: " + file);
    EXPECT_EQ(read_file(file), "<a x=\"1\"/>");
}

TEST_F(LumoraPropertyManagerTest, ProductFileKeepsNameAndVersion)
{
    fs::create_directories(dir.file("data"));
    // The test saves over the file, so it works on a copy and leaves the one in the source tree
    // alone.
    fs::copy_file(std::string(VANTREL_SOURCE_DIR) + "/data/properties.xml", dir.file("data/properties.xml"));
    {
        LumoraPropertyManager manager;
        manager.open(dir.file("data/properties.xml"));
        ASSERT_TRUE(manager.find("root/app"));
        // Makes the file change, and with a second top element "menu" beside "root". The reader's
        // paths begin below the top element, so "app/@ProdName" must still lead to what the
        // manager calls "root/app".
        put(manager, "menu/play", "position", "1;2");
        manager.save_if_modified();
    }
    vantr::lumora::XmlAttributesReader xml_reader;
    ASSERT_TRUE(xml_reader.load(dir.file("data/properties.xml")));
    EXPECT_EQ(xml_reader.get("app/@ProdName"), "Vantrel");
    EXPECT_FALSE(xml_reader.get("app/@ProductVersion").empty());
}

// The game's property files are packed in its archive, and the copies it
// writes when it ends are loose files beside it: with the archive mounted
// as the game mounts it, the copy written is the one read back, and the
// next end writes the edit again instead of the packed values.
TEST(PackedPropertyFiles, AnEditWrittenAtTheEndIsReadBackWithTheArchiveMounted)
{
    // The names below are relative, and the written copies are expected inside this folder.
    const lumoratest::TestFolder folder;
    Vorn::PakInterface pak;
    ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
    Vorn::InstallPakDataFileOpener();
    for (const std::string file : {"Data/properties.xml", "Data/properties_en.xml"}) {
        SCOPED_TRACE(file);
        Sets packed;
        {
            LumoraPropertyManager manager;
            manager.open(file);
            packed = sets_of(manager);
            // Only this file has to be found in the archive with content; the other may start out
            // empty.
            if (file == "Data/properties.xml") {
                ASSERT_FALSE(packed.empty()) << "the packed copy, with the product's name";
            }
            put(manager, "menu/edited", "position", "12; 34");
        } // an edited manager writes itself when it goes
        ASSERT_TRUE(fs::exists(folder.dir.file(file)));
        // The packed values plus the edit: the first save must write out everything that was read,
        // not just the new set.
        Sets expected = packed;
        expected["menu/edited"]["position"] = "12; 34";
        {
            // The archive is still mounted and holds the values without the edit, so this
            // comparison passes only if the loose copy is preferred.
            LumoraPropertyManager manager;
            manager.open(file);
            EXPECT_EQ(sets_of(manager), expected);
            put(manager, "menu/edited", "dimensions", "5; 6");
        }
        expected["menu/edited"]["dimensions"] = "5; 6";
        // A third manager is needed to see the second edit on disk. If the one before had started
        // from the packed values, "position" would be gone.
        LumoraPropertyManager manager;
        manager.open(file);
        EXPECT_EQ(sets_of(manager), expected) << "both edits kept";
    }
    // Both openers outlive this test while pak does not, so they are emptied before other tests
    // open files.
    vantr::io::ArcFormatsManager::instance().set_file_opener({});
    Vorn::SetDataFileOpener({});
}
