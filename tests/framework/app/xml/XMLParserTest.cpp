/*
 * Feeds exact bytes to the XML reader and compares the elements it returns, written as short text
 * lines. A document goes into a temporary file, ParseAll reads it until the reader returns false,
 * and a closing line tells a normal end from an error, so the elements delivered before a failure
 * are checked as well. One table of documents is read in four encodings, while separate tests
 * cover byte sequences particular to one encoding. Tests about line numbers, file names or reuse
 * of the element record drive the parser themselves.
 */
#include "framework/app/util/DataFile.h"
#include "framework/app/xml/XMLParser.h"

#include "platform/system/CodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Vorn::XmlElement;
using Vorn::XMLParser;

// One line per element, readable in failure messages:
// <path:name k=v> start, </path:name> end, T(path):text, ?target|body.
std::string Render(const XmlElement& e)
{
    const auto u = [](const std::wstring& text) { return platform::wide_to_utf8(text); };
    switch (e.type) {
    case XmlElement::Start: {
        std::string line = "<" + u(e.path) + ":" + u(e.value);
        // Attributes come out sorted by name, not in document order, so expected lines must list
        // them that way.
        for (const auto& [name, value] : e.attributes)
            line += " " + u(name) + "=" + u(value);
        return line + ">";
    }
    case XmlElement::End: return "</" + u(e.path) + ":" + u(e.value) + ">";
    case XmlElement::Text: return "T(" + u(e.path) + "):" + u(e.value);
    case XmlElement::Instruction: return "?" + u(e.value) + "|" + u(e.body);
    // An unforeseen type shows up as its number in the failure message.
    default: return "type " + std::to_string(e.type);
    }
}

// Every element of the file, then "end" or "error: <text>".
std::vector<std::string> ParseAll(const std::string& path)
{
    XMLParser parser;
    std::vector<std::string> lines;
    if (!parser.OpenFile(path))
        return {"open failed"};
    XmlElement element;
    // One record is passed in again and again, so anything left over from the previous element
    // would show in the rendered lines.
    while (parser.ParseXml(element))
        lines.push_back(Render(element));
    // ParseXml returns false at the end of the document and on an error alike; only Failed tells
    // them apart.
    lines.push_back(parser.Failed() ? "error: " + platform::wide_to_utf8(parser.ErrorText()) : "end");
    return lines;
}

class XMLParserTest : public ::testing::Test
{
protected:
    std::vector<std::string> Parse(const std::string& bytes)
    {
        // The counter gives each document its own file, so a test can parse several without
        // overwriting one.
        const std::string path = m_dir.file("doc" + std::to_string(m_count++) + ".xml");
        testsupport::write_file(path, bytes);
        return ParseAll(path);
    }

    testsupport::TempDir m_dir;
    int m_count = 0;
};

// Works for ASCII only: each character becomes one unit with a zero high byte, so "a" is 61 00 in
// little-endian order and 00 61 in big-endian. The signature in front tells the reader the byte
// order.
std::string Utf16(const std::string& ascii, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

// One document with the lines ParseAll must give for it; the description names the case when a
// check fails.
struct DocumentCase
{
    const char* what;
    std::string document;
    std::vector<std::string> expected;
};

// Documents must be ASCII, since the same text is also read as UTF-8 and UTF-16. A start line
// carries the path of the parent and an end line the path including the element itself: b inside a
// gives "<a:b>" and "</a/b:b>". A tag closed in place yields both. In the case that decodes twice,
// &amp;lt; first becomes &lt; and then <.
const std::vector<DocumentCase> kDocuments = {
    {"nested self-closing element; single quotes are ordinary",
     "<a><b x=\"1\" y = 'q'/></a>",
     {"<:a>", "<a:b x=1 y='q'>", "</a/b:b>", "</a:a>", "end"}},
    {"text is folded",
     "<item>   two \t\n   words   </item>",
     {"<:item>", "T(item):two words", "</item:item>", "end"}},
    {"double quotes keep text as it is",
     "<t>say \"a   b <c> / =\"  now</t>",
     {"<:t>", "T(t):say \"a   b <c> / =\" now", "</t:t>", "end"}},
    {"repeated, bare and unquoted attributes",
     "<a x=\"1\" x=\"2\" flag v=abc w=\"z\"/>",
     {"<:a flag= v=abc w=z x=2>", "</a:a>", "end"}},
    {"quoted attribute values hold markup and line ends",
     "<a x=\"<b/>\" y=\"1\r\n2\" />",
     {"<:a x=<b/> y=1\r\n2>", "</a:a>", "end"}},
    {"every way to close a tag in place",
     "<r><a/><b /><c x=1/><d x=\"1\" /><e x=\"1\"/></r>",
     {"<:r>", "<r:a>", "</r/a:a>", "<r:b>", "</r/b:b>", "<r:c x=1>", "</r/c:c>", "<r:d x=1>", "</r/d:d>",
      "<r:e x=1>", "</r/e:e>", "</r:r>", "end"}},
    {"a value ending in a slash is decoded again",
     "<a x=&amp;lt;/>",
     {"<:a x=<>", "</a:a>", "end"}},
    {"entities in names, values and text; paths keep the raw name",
     "<a&lt;b k&amp;=\"&lt;v&gt;\">x &lt; y &#60; z</a&lt;b>",
     {"<:a<b k&=<v>>", "T(a&lt;b):x < y & z", "</a&lt;b:a<b>", "end"}},
    {"a comment with a blank after its opening is dropped",
     "<a><!-- note <b> \"x --><c/></a><!--\n-->",
     {"<:a>", "<a:c>", "</a/c:c>", "</a:a>", "end"}},
    {"a comment without the blank is a tag",
     "<a><!--x--></a>",
     {"<:a>", "<a:!--x-->", "error: End 'a' Doesn't Match Start '!--x--'"}},
    {"processing instruction",
     "<?xml version=\"1.0\" encoding='x'?>\n<r/>",
     {"?xml| version=\"1.0\" encoding='x'", "<:r>", "</r:r>", "end"}},
    {"empty and blank documents", "  \n\t ", {"end"}},
    {"end tag of another element", "<a></b></a>", {"<:a>", "error: End 'b' Doesn't Match Start 'a'"}},
    {"end tag with nothing open", "</a>", {"error: Unexpected End"}},
    {"text after the root", "<a/>tail", {"<:a>", "</a:a>", "error: Unexpected End of File"}},
    {"root without its end tag", "<a><b></b>", {"<:a>", "<a:b>", "</a/b:b>", "error: Unexpected End of File"}},
    {"input ends inside a tag", "<a x=\"1\"", {"error: Unexpected End of File"}},
    {"control character between elements", "<a>\x07</a>", {"<:a>", "error: Illegal Character"}},
    {"control character in a tag name", "<a\x01>", {"error: Illegal Character"}},
    {"control character inside double quotes",
     "<a x=\"\x07\">\"\x07\"</a>",
     {"<:a x=\x07>", "T(a):\"\x07\"", "</a:a>", "end"}},
    {"'<' inside a tag", "<a <b>", {"error: Unexpected '<'"}},
    {"'>' in text", "<a>x > y</a>", {"<:a>", "error: Unexpected '>'"}},
    {"'>' between elements", ">", {"error: Unexpected '>'"}},
};

TEST_F(XMLParserTest, DocumentsReadTheSameInEveryEncoding)
{
    for (const DocumentCase& c : kDocuments) {
        SCOPED_TRACE(c.what);
        // No signature, so the reader takes each byte as one character.
        EXPECT_EQ(Parse(c.document), c.expected) << "single-byte";
        // For ASCII text, the three signature bytes are the whole difference from the single-byte
        // form.
        EXPECT_EQ(Parse("\xEF\xBB\xBF" + c.document), c.expected) << "UTF-8";
        EXPECT_EQ(Parse(Utf16(c.document, false)), c.expected) << "UTF-16 little-endian";
        EXPECT_EQ(Parse(Utf16(c.document, true)), c.expected) << "UTF-16 big-endian";
    }
}

TEST_F(XMLParserTest, SingleByteFilesAreWindows1251)
{
    // Six bytes give six letters; 0xCF, for example, is П.
    EXPECT_EQ(Parse("<a>\xCF\xF0\xE8\xE2\xE5\xF2</a>"),
              (std::vector<std::string>{"<:a>", "T(a):Привет", "</a:a>", "end"}));
    // UTF-8 without its signature: each byte is a character of its own.
    EXPECT_EQ(Parse("<a>\xC3\xA9</a>"), (std::vector<std::string>{"<:a>", "T(a):Г©", "</a:a>", "end"}));
}

TEST_F(XMLParserTest, Utf8CharactersAndTheSignature)
{
    // Covers sequences of two, three and four bytes: C3 A9 is é, E2 82 AC is € and F0 9F 98 80 is
    // U+1F600. The signature is dropped only at the start of the file; the same bytes inside the
    // text stay as the character U+FEFF.
    EXPECT_EQ(Parse("\xEF\xBB\xBF<a t=\"\xC3\xA9\xE2\x82\xAC\">\xF0\x9F\x98\x80\xEF\xBB\xBF</a>"),
              (std::vector<std::string>{"<:a t=é€>", "T(a):\U0001F600\uFEFF", "</a:a>", "end"}));
}

TEST_F(XMLParserTest, MalformedUtf8)
{
    // Overlong means more bytes than the character needs: C0 80 spells U+0000 in two. F4 90 80 80
    // would be U+110000, one past the last code point.
    const std::vector<std::string> sequences = {
        "\x80",                  // continuation byte first
        "\xFE", "\xFF", "\xFC\x80\x80\x80\x80\x80",
        "\xC3\x41",              // follower that does not continue
        "\xC0\x80", "\xE0\x80\x80", "\xF0\x80\x80\x80", "\xF8\x80\x80\x80\x80",  // overlong
        "\xED\xA0\x80", "\xEF\xBF\xBE", "\xEF\xBF\xBF",  // surrogate, U+FFFE, U+FFFF
        "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",      // beyond U+10FFFF
    };
    for (const std::string& bad : sequences) {
        // PrintToString escapes the bytes, which could not be read in a failure message as they
        // stand.
        SCOPED_TRACE(testing::PrintToString(bad));
        // The same bytes fail differently by place. In text they are an illegal character, after
        // the start tag has been delivered.
        EXPECT_EQ(Parse("\xEF\xBB\xBF<a>" + bad + "</a>"),
                  (std::vector<std::string>{"<:a>", "error: Illegal Character"}));
        // Inside a quoted value they end the input instead, and as the tag is still incomplete, no
        // start element comes out.
        EXPECT_EQ(Parse("\xEF\xBB\xBF<a x=\"" + bad + "\"/>"),
                  (std::vector<std::string>{"error: Unexpected End of File"}));
    }
    // A sequence cut short by the end of the file.
    EXPECT_EQ(Parse("\xEF\xBB\xBF<a/>\xC3"), (std::vector<std::string>{"<:a>", "</a:a>", "error: Illegal Character"}));
}

TEST_F(XMLParserTest, Utf16Units)
{
    // U+041A holds the byte 0x1A, which a text-mode read would take for the end of the file.
    const std::string little = std::string("\xFF\xFE<\0a\0>\0\x1A\x04\x3C\xD8\x00\xDF<\0/\0a\0>\0", 22);
    // The units D83C and DF00 form one character: 0x10000 + (0x3C << 10) + 0x300 = U+1F300.
    EXPECT_EQ(Parse(little), (std::vector<std::string>{"<:a>", "T(a):К\U0001F300", "</a:a>", "end"}));
    // The length is given because the literal holds zero bytes; without it the string would stop
    // at the first one. It has to be adjusted whenever the bytes change.
    const std::string big = std::string("\xFE\xFF\0<\0a\0>\x04\x1A\0<\0/\0a\0>", 18);
    EXPECT_EQ(Parse(big), (std::vector<std::string>{"<:a>", "T(a):К", "</a:a>", "end"}));
}

TEST_F(XMLParserTest, BrokenSurrogatePairEndsTheInput)
{
    // D83D is the first half of a pair, but "x" follows where the second half belongs. The input
    // stops there, so neither is reported as text after the root.
    const std::string afterRoot = std::string("\xFF\xFE<\0a\0/\0>\0\x3D\xD8x\0", 14);
    EXPECT_EQ(Parse(afterRoot), (std::vector<std::string>{"<:a>", "</a:a>", "end"}));
    // The same break with the root still open leaves the document incomplete, which makes it an
    // error.
    const std::string insideRoot = std::string("\xFF\xFE<\0a\0>\0\x3D\xD8x\0<\0/\0a\0>\0", 20);
    EXPECT_EQ(Parse(insideRoot), (std::vector<std::string>{"<:a>", "error: Unexpected End of File"}));
}

TEST_F(XMLParserTest, LineNumbersCountEveryLineFeed)
{
    const std::string path = m_dir.file("lines.xml");
    testsupport::write_file(path, "<a x=\"1\n2\">\n<!-- \n -->\n</b>");
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(path));
    // The count stands at 1 as soon as the file is open, before anything is read.
    EXPECT_EQ(parser.LineNumber(), 1);
    EXPECT_EQ(parser.FileName(), path);
    XmlElement element;
    while (parser.ParseXml(element)) {
    }
    EXPECT_TRUE(parser.Failed());
    EXPECT_EQ(parser.LineNumber(), 5);
}

TEST_F(XMLParserTest, MissingFile)
{
    XMLParser parser;
    const std::string path = m_dir.file("missing.xml");
    EXPECT_FALSE(parser.OpenFile(path));
    EXPECT_TRUE(parser.Failed());
    EXPECT_EQ(parser.ErrorText(), L"Unable to open file " + platform::ansi_to_wide(path));
    EXPECT_EQ(parser.LineNumber(), 0);
    EXPECT_EQ(parser.FileName(), "");
    XmlElement element;
    // Parsing after a failed open is allowed and simply returns false.
    EXPECT_FALSE(parser.ParseXml(element));
}

TEST_F(XMLParserTest, FilesComeThroughTheInstalledOpener)
{
    // The opener answers for one path from memory and returns null for others, which OpenFile
    // reports as a failure. No file on disk is involved.
    Vorn::DataFileOpener previous = Vorn::SetDataFileOpener([](const std::string& path) {
        std::unique_ptr<std::streambuf> buffer;
        if (path == "packed/doc.xml")
            buffer = std::make_unique<std::stringbuf>("<packed/>");
        return buffer;
    });
    EXPECT_EQ(ParseAll("packed/doc.xml"), (std::vector<std::string>{"<:packed>", "</packed:packed>", "end"}));
    EXPECT_EQ(ParseAll("elsewhere.xml"), (std::vector<std::string>{"open failed"}));
    // The opener is shared with the other tests, which need the previous one to reach their
    // temporary files. The checks above are EXPECT and not ASSERT, so a failed one does not skip
    // this line.
    Vorn::SetDataFileOpener(previous);
}

TEST_F(XMLParserTest, OneRecordServesAWholeFile)
{
    const std::string path = m_dir.file("reuse.xml");
    testsupport::write_file(path, "<a k=\"v\"><?p q?>text</a>");
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(path));
    XmlElement element;
    // The first element fills the attributes, so that the next one has something to clear.
    ASSERT_TRUE(parser.ParseXml(element));
    ASSERT_TRUE(parser.ParseXml(element));
    EXPECT_EQ(element.type, XmlElement::Instruction);
    EXPECT_TRUE(element.attributes.empty());
    // The body begins right after the target and keeps the blank.
    EXPECT_EQ(element.body, L" q");
    ASSERT_TRUE(parser.ParseXml(element));
    EXPECT_EQ(element.type, XmlElement::Text);
    // The body of the instruction before must not linger in a text element.
    EXPECT_EQ(element.body, L"");
    EXPECT_EQ(element.value, L"text");
}

// The reader keeps attribute maps between items: what a caller does to the
// one it was handed, or a record of its own, changes nothing it reads next.
TEST_F(XMLParserTest, AttributesDoNotDependOnWhatCallersDoWithTheirRecord)
{
    const std::string path = m_dir.file("shapes.xml");
    // All four tags have the same name and attribute names, so a map kept from one could serve the
    // next; only the values differ.
    testsupport::write_file(path, "<a x=\"1\" y=\"2\"/><a x=\"3\" y=\"4\"/><a x=\"5\" y=\"6\"/><a x=\"7\" y=\"8\"/>");
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(path));
    XmlElement element;
    XmlElement other;
    std::map<std::wstring, std::wstring> taken;
    // Entry i is applied right after start tag i is read: edit the map in place, move it away,
    // swap it with another record's, or leave it alone.
    const std::vector<std::function<void()>> changes = {
        [&] { element.attributes.erase(L"x"); element.attributes[L"z"] = L"9"; },
        [&] { taken = std::move(element.attributes); },
        [&] { element.attributes.swap(other.attributes); },
        [] {},
    };
    for (int i = 0; i < 4; ++i) {
        // The third tag is read into the second record, so the swap that follows exchanges a fresh
        // map with whatever the first record still holds.
        XmlElement& record = i == 2 ? other : element;
        ASSERT_TRUE(parser.ParseXml(record));
        // For i = 1 this is x = 3 and y = 4, the values of the second tag.
        const std::map<std::wstring, std::wstring> expected = {
            {L"x", std::to_wstring(2 * i + 1)}, {L"y", std::to_wstring(2 * i + 2)}};
        EXPECT_EQ(record.attributes, expected) << i;
        changes[static_cast<size_t>(i)]();
        // The end element is read into the record as the change left it, for example with z still
        // in the map, and must come back without attributes.
        ASSERT_TRUE(parser.ParseXml(record));
        EXPECT_EQ(record.type, XmlElement::End);
        EXPECT_TRUE(record.attributes.empty()) << i;
    }
}

} // namespace
