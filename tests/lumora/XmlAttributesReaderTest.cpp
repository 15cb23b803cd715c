/*
 * Checks how an XML file is flattened into a map from attribute paths to text, and how the typed
 * getters read that map. The root's own attributes are keyed under its name, while paths below it
 * leave the root out. A file that breaks off still loads with what came before the break, whereas
 * a missing file fails.
 */
#include "lumora/XmlAttributesReader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

using vantr::lumora::XmlAttributesReader;
using testsupport::write_file;

TEST(XmlAttributesReaderTest, KeysOfRootChildrenAndRepeatedElements)
{
    testsupport::TempDir dir;
    write_file(dir.file("settings.xml"),
               "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
               "<settings version=\"2\">\n"
               "  <game lives=\"3\" name=\"&lt;A&amp;B&gt;\"/>\n"
               "  <item. id=\"a\"><sub x=\"1\"/></item.>\n"
               "  <item./>\n"
               "  <item. id=\"b\"><sub x=\"2\"/></item.>\n"
               "  <list><item. id=\"c\"/></list>\n"
               "  <game lives=\"4\" extra=\"\xC0\"/>\n"
               "  <tasks><task. n=\"1\"/><task. n=\"2\"/></tasks>\n"
               "</settings>\n");
    XmlAttributesReader xml_reader;
    ASSERT_TRUE(xml_reader.load(dir.file("settings.xml")));
    EXPECT_TRUE(xml_reader.loaded());
    // A name ending in a dot gets a five-digit number, counted separately under each parent and
    // only for elements with attributes. So "a" is 00001, the bare element is passed over, "b" is
    // 00002, and the one inside list starts again at 00001. Both sub elements share one unnumbered
    // path, so the x of the second replaces that of the first. The byte C0 comes back unconverted
    // in spite of the declared encoding.
    const std::map<std::string, std::string> expected = {
        {"settings/@version", "2"},
        {"game/@lives", "4"},  // the later element of a path wins
        {"game/@name", "<A&B>"},
        {"game/@extra", "\xC0"},
        {"item.00001/@id", "a"},
        {"item.00002/@id", "b"},  // an element without attributes takes no number
        {"item./sub/@x", "2"},    // children are not numbered through their parent
        {"list/item.00001/@id", "c"},
        {"tasks/task.00001/@n", "1"},
        {"tasks/task.00002/@n", "2"},
    };
    EXPECT_EQ(xml_reader.attributes(), expected);
    EXPECT_TRUE(xml_reader.exists("game/@lives"));
    // Keys are case-sensitive.
    EXPECT_FALSE(xml_reader.exists(std::string("Game/@lives")));
    EXPECT_EQ(xml_reader.get("game/@nothing"), "");
    EXPECT_EQ(xml_reader.get_or("game/@nothing", "x"), "x");
    EXPECT_EQ(xml_reader.get_float("game/@lives"), 4.0f);
    EXPECT_TRUE(xml_reader.get_bool("game/@nothing", true));
}

TEST(XmlAttributesReaderTest, MissingFileDamagedFileAndBadSwitch)
{
    testsupport::TempDir dir;
    XmlAttributesReader xml_reader;
    EXPECT_FALSE(xml_reader.load(dir.file("none.xml")));
    EXPECT_FALSE(xml_reader.loaded());
    EXPECT_TRUE(xml_reader.attributes().empty());
    EXPECT_EQ(xml_reader.get_or("a/@b", "d"), "d");

    // The text ends in the middle of an attribute of c, after a and b are complete. The reader
    // used here is the one whose load has just failed.
    write_file(dir.file("cut.xml"), "<root><a on=\"yes\"/><b x=\"1\"/><c y=");
    ASSERT_TRUE(xml_reader.load(dir.file("cut.xml")));
    EXPECT_EQ(xml_reader.get("b/@x"), "1");
    EXPECT_FALSE(xml_reader.exists("c/@y"));
    try
    {
        // The default stands in only for an absent key; a value that is present but unreadable
        // throws.
        xml_reader.get_bool("a/@on", false);
        FAIL() << "a switch of \"yes\" was read";
    }
    catch (const std::domain_error& error)
    {
        EXPECT_STREQ(error.what(), "Cannot convert value to bool");
    }
}
