/*
 * Drives the XML document class through real files in temporary folders: text is written to disk,
 * loaded, looked up by path, changed and saved, and the saved bytes are compared with literals.
 * source() gives the input and written() the layout expected from save() for the same tree, so one
 * pair of helpers serves both encodings. The later tests build trees from nothing, read numbers
 * from attributes and make a save fail.
 */
#include "lumora/xml/Document.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace vantr::lumora::xml;
using testsupport::read_file;
using testsupport::write_file;

namespace {

// One document in either encoding: the same tree, its text in the
// encoding's bytes ("Привет" and "Заглавие").
std::string source(const std::string& head, const std::string& hello, const std::string& title)
{
    return head + "\n<menu>\n  <item z=\"1\" name=\"" + hello + "\" a=\"&quot;&lt;&amp;\"/>\n"
                  "  <title>" + title + "</title>\n  <item z=\"2\"/>\n</menu>\n";
}

// Differs from source() in layout only: attributes sorted by name (z, name, a becomes a, name, z),
// CRLF line ends, a blank line after the head and no line end after the last tag.
std::string written(const std::string& head, const std::string& hello, const std::string& title)
{
    return head + "\r\n\r\n<menu>\r\n"
                  "  <item\r\n    a=\"&quot;&lt;&amp;\"\r\n    name=\"" + hello + "\"\r\n    z=\"1\"\r\n  />\r\n"
                  "  <title>\r\n    " + title + "\r\n  </title>\r\n"
                  "  <item\r\n    z=\"2\"\r\n  />\r\n</menu>";
}

// The UTF-8 head starts with the byte order mark, so the comparison also demands that mark back.
struct Encoded
{
    const char* head;
    const char* hello;
    const char* title;
    int encoding;
};

// Also the head expected of a document that was never loaded.
const std::string kAnsiHead = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";

} // namespace

TEST(XmlDocumentTest, WrittenBackByteExactInItsOwnEncoding)
{
    const Encoded cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "\xCF\xF0\xE8\xE2\xE5\xF2",
         "\xC7\xE0\xE3\xEB\xE0\xE2\xE8\xE5", Document::kAnsi},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
         "\xD0\x97\xD0\xB0\xD0\xB3\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB8\xD0\xB5", Document::kUtf8},
    };
    for (const Encoded& c : cases)
    {
        testsupport::TempDir dir;
        write_file(dir.file("in.xml"), source(c.head, c.hello, c.title));
        const Document document(dir.file("in.xml"));
        EXPECT_EQ(document.encoding(), c.encoding);
        std::wstring hello;
        ASSERT_TRUE(document.get_attribute("menu/item", "name", hello));
        EXPECT_EQ(hello, L"Привет");
        EXPECT_EQ(document.find_node("menu\\title")->text, L"Заглавие");

        ASSERT_TRUE(document.save(dir.file("out/sub/out.xml")));  // folders are created
        EXPECT_EQ(read_file(dir.file("out/sub/out.xml")), written(c.head, c.hello, c.title));
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/sub/out.xml.tmp")));
    }
}

TEST(XmlDocumentTest, FindingNodesByPath)
{
    testsupport::TempDir dir;
    write_file(dir.file("in.xml"), source(kAnsiHead, "x", "t"));
    Document document;
    EXPECT_FALSE(document.load(""));
    ASSERT_TRUE(document.load(dir.file("in.xml")));
    const auto item = document.find_node("menu/item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->find_attribute("z")->value, L"1");  // the first of two
    EXPECT_EQ(item->find_attribute("z")->to_int(), 1);
    EXPECT_EQ(item->find_attribute("missing"), nullptr);
    EXPECT_EQ(document.find_node("menu\\item"), item);
    // Lookup is strict: an empty component at either end or in the middle matches nothing, and
    // case counts.
    for (const char* path : {"/menu", "menu/", "menu//item", "", "Menu", "menu/nothing"})
        EXPECT_EQ(document.find_node(path), nullptr) << path;
    // A failed load also drops the tree loaded before.
    EXPECT_FALSE(document.load(dir.file("none.xml")));
    EXPECT_TRUE(document.nodes().empty());
}

TEST(XmlDocumentTest, CreatingPathsAndAttributes)
{
    testsupport::TempDir dir;
    Document document;
    const auto b = document.create_path("a\\b");
    ASSERT_TRUE(b);
    // Creating skips the empty component that find_node() refuses, and reuses the existing "a".
    const auto second_b = document.create_path("a//b");  // the last component is always new
    EXPECT_EQ(document.find_node("a")->children.size(), 2u);
    EXPECT_EQ(document.find_node("a")->children[1], second_b);
    EXPECT_EQ(document.find_node("a/b"), b);
    EXPECT_EQ(document.create_path("/"), nullptr);

    // Returns the node "d", created along with its parent, not the attribute.
    const auto c = document.set_attribute("c/d", "n", L"5");
    EXPECT_EQ(document.set_attribute("c/d", "n", L"6"), c);  // an existing attribute keeps its value
    document.set_attribute("c/d", "m", L"x");
    c->text = L"text";
    ASSERT_TRUE(document.save(dir.file("new.xml")));
    // Top-level nodes follow each other without a line break, and "m" precedes "n" although it was
    // set later.
    EXPECT_EQ(read_file(dir.file("new.xml")),
              kAnsiHead + "\r\n\r\n<a>\r\n  <b/>\r\n  <b/>\r\n</a><c>\r\n"
                          "  <d\r\n    m=\"x\"\r\n    n=\"5\"\r\n  >\r\n    text\r\n  </d>\r\n</c>");

    const Document reread(dir.file("new.xml"));
    std::wstring value;
    ASSERT_TRUE(reread.get_attribute("c/d", "n", value));
    EXPECT_EQ(value, L"5");
    EXPECT_EQ(reread.find_node("c/d")->text, L"text");
    EXPECT_EQ(reread.nodes().size(), 2u);
}

TEST(XmlDocumentTest, AttributeNumberReading)
{
    // Leading space is skipped and reading stops at the first non-digit, so " -12x" gives -12;
    // with no digits in front the result is 0.
    const std::pair<std::wstring, int> cases[] = {{L" -12x", -12}, {L"+7", 7}, {L"x1", 0}, {L"", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ((Attribute{"a", text}.to_int()), number);
}

TEST(XmlDocumentTest, FailedSaveKeepsTheOldFile)
{
    testsupport::TempDir dir;
    write_file(dir.file("doc.xml"), "old");
    // A folder occupying the temporary name blocks the save before the target is touched.
    std::filesystem::create_directories(dir.file("doc.xml.tmp"));
    Document document;
    document.create_path("a");
    EXPECT_FALSE(document.save(dir.file("doc.xml")));
    EXPECT_EQ(read_file(dir.file("doc.xml")), "old");
}
