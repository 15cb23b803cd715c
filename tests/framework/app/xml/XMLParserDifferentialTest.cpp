// The XML reader against its reference (the reader as it was before its
// fast paths): the same items, line numbers, errors and behaviour after an
// error, over the project's XML files and random documents in every encoding.
#include "framework/app/xml/XMLParser.h"
#include "xml/reference/ReferenceXMLParser.h"

#include "platform/system/CodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Vorn::XmlElement;

// One line per call: the item with everything it carries, the line number
// after it, and the failure state; "false" lines for calls that return false.
template <typename Parser>
std::vector<std::string> Trace(const std::string& path)
{
    const auto u = [](const std::wstring& text) { return platform::wide_to_utf8(text); };
    Parser parser;
    std::vector<std::string> lines;
    if (!parser.OpenFile(path))
        return {"open failed"};
    XmlElement element;
    // Calls go on after the first false: the reader resumes as it did.
    for (int falses = 0; falses < 3 && lines.size() < 200000;) {
        std::string line;
        if (parser.ParseXml(element)) {
            line = std::to_string(element.type) + "|" + u(element.path) + "|" + u(element.value) + "|" +
                   u(element.body);
            for (const auto& [name, value] : element.attributes)
                line += "|" + u(name) + "=" + u(value);
        } else {
            line = "false";
            ++falses;
        }
        line += " @" + std::to_string(parser.LineNumber()) + (parser.Failed() ? " failed: " + u(parser.ErrorText()) : "");
        lines.push_back(line);
    }
    return lines;
}

void ExpectSameItems(const std::string& path)
{
    const std::vector<std::string> expected = Trace<Vorn::ReferenceXMLParser>(path);
    const std::vector<std::string> actual = Trace<Vorn::XMLParser>(path);
    ASSERT_EQ(actual.size(), expected.size()) << path;
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << path << " item " << i;
}

TEST(XMLParserDifferential, ProjectFilesGiveTheReferenceItems)
{
    int files = 0;
    for (const char* folder : {"data", "tests"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(VANTREL_SOURCE_DIR) / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".xml") {
                ExpectSameItems(entry.path().string());
                ++files;
            }
    EXPECT_GT(files, 0);
}

// Pieces that exercise every rule of the reader: tags closing themselves in
// each way, quotes in names, text and attributes, blanks of all kinds next
// to '=', entities known and unknown, comments, instructions, control and
// non-ASCII characters. The clean ones leave a document readable; the noisy
// ones (stray brackets, names that do not read back) end it in an error.
const std::vector<std::string> kCleanPieces = {
    "<a/>", "<a />", "<b x=\"1\"/>", "<b x=\"1\" />", "<b x=1/>", "<c x=\"1\" y = \"2\" z= \"a b\"></c>",
    "<\"q r\"/>", "<a\"x\"b/>", "<d&amp;e/>", "<d&amp;e></d&amp;e>", "<e x=\"&lt;&gt;&quot;&apos;&nbsp;&cr;&zz;&#65;\"/>",
    "<f x=\"v/\"/>", "<f x=\"&amp;amp;/\"/>", "<f  x  =  \"1\"  y=\"2\"  ></f>", "<?xml version=\"1.0\"?>",
    "<?pi body ? more?>", "<!-- comment -- x -->", "<!-- >\n -->", "<!--\n-->", "<!-- ->-->", "text", " more  text ", "\"quoted  text\"", "a\"p\n<q>  r\"b",
    "a&amp;b", "&lt;", "&unknown;", "&", ";", "\n", "\t", "  ", "\r\n", "/", "?", "=", "\x85", "\xA0",
    "\xC0\xE8\xF0", "<g\ta\n=\n\"1\"\n/>", "<h a=\"x\ny\"></h>", "<j k=\"1\" k=\"2\"/>", "<l a=\"1\"b=\"2\"/>",
    "<p a=\"1\"\n\tb=\"x <y>\"  c=\"&amp;\"/>", "<p a=\"\" />", "<p a=\"\"/>", "<p a=\"v/\" b=\"w/\">", "<r\n/>",
    "one two  three four ", "x y\tz \"p q\" r", "<q a=\"1\" b=\"2\" a=\"3\"></q>", "<s a=\"1\"\n>\n</s\n>", "<t\xA0" "a=\"1\"/>", "<u a=\"\xC0\" \xC0=\"1\"/>",
    // Tags of the same names again and again, in other orders, with names
    // that entities make equal or make into another tag's names, and more
    // kinds of names than the reader keeps maps for.
    "<n c=\"1\" d=\"2\" e=\"3\"/>", "<n e=\"&amp;\" d=\"\" c=\"x/\"/>", "<n x&amp;y=\"1\" x&y=\"2\"/>",
    "<n a&amp;amp;b=\"1\"/>", "<n a&amp;b=\"2\"/>", "<n v=\"1\" w=\"2\" u=\"3\" t=\"4\" s=\"5\" r=\"6\"/>",
    "<n r=\"6\" s=\"\n5&lt;\">", "<n s=\"1\" r=\"2\" s=\"3\"/>", "<n aa=\"1\" a=\"2\" ab=\"3\"></n>",
};
const std::vector<std::string> kNoisePieces = {
    "<\"/\">", "<\"\"/>", "<a\"<\"/>", "<a\">\"/>", "<!--x-->", ">", "<", "\"", "\x01", "< i>", "</ i>", "</>",
    "<>", "<!-->", "<//a>", "</a>", "<k =\"v\"/>", "<b x/>", "<v a=\"1\" /x>", "<w a=\"1\"/ >", "<x a=\"1>",
};

std::string RandomDocument(std::mt19937& random, size_t pieceCount, bool noisy)
{
    // Mostly well-formed nesting so that documents get far.
    std::string text;
    std::vector<std::string> open;
    for (size_t i = 0; i < pieceCount; ++i) {
        const unsigned roll = random() % 10;
        if (roll < 3) {
            const std::string name = std::string(1, static_cast<char>('m' + random() % 4));
            text += "<" + name + " a=\"" + std::to_string(random() % 100) + "\">";
            open.push_back(name);
        } else if (roll < 5 && !open.empty()) {
            text += "</" + open.back() + ">";
            open.pop_back();
        } else if (noisy && roll == 9) {
            text += kNoisePieces[random() % kNoisePieces.size()];
        } else {
            text += kCleanPieces[random() % kCleanPieces.size()];
        }
    }
    while (!open.empty() && (!noisy || random() % 4 != 0)) {
        text += "</" + open.back() + ">";
        open.pop_back();
    }
    return text;
}

// The document in one of the reader's encodings: single byte as it stands,
// UTF-8 with its signature (a broken sequence sometimes), UTF-16 either way.
std::string Encode(const std::string& text, int encoding, std::mt19937& random)
{
    if (encoding == 0)
        return text;
    const std::wstring wide = platform::ansi_to_wide(text);
    if (encoding == 1) {
        std::string bytes = "\xEF\xBB\xBF" + platform::wide_to_utf8(wide);
        if (random() % 4 == 0)
            bytes.insert(3 + random() % (bytes.size() - 2), random() % 2 ? "\xC0\x80" : "\xE2\x82");
        return bytes;
    }
    const bool bigEndian = encoding == 3;
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t c : wide) {
        const char high = static_cast<char>((c >> 8) & 0xFF), low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST(XMLParserDifferential, RandomDocumentsGiveTheReferenceItems)
{
    testsupport::TempDir dir;
    std::mt19937 random(16);
    for (int round = 0; round < 400; ++round) {
        // Some documents span several decoding chunks, so that tokens cross them.
        const size_t pieces = round % 37 == 0 ? 5000 : 1 + random() % 300;
        const std::string path = dir.file("doc" + std::to_string(round) + ".xml");
        const bool noisy = round % 3 == 0;
        testsupport::write_file(path, Encode(RandomDocument(random, pieces, noisy), round % 4, random));
        ExpectSameItems(path);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
