#pragma once

#include "framework/app/xml/XmlElement.h"

#include <array>
#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace Vorn {

// A pull reader of the framework's XML files: each ParseXml call hands out
// the next start tag, end tag, run of text or processing instruction.
// It knows tags, attributes in double quotes (single quotes are ordinary
// characters), comments and the entities of XmlDecodeEntities; nothing of
// DTDs, CDATA sections or namespaces. Text is folded: leading and trailing
// blanks dropped, runs of blanks inside made one space, except inside double
// quotes. Files beginning FF FE or FE FF are read as UTF-16, files beginning
// EF BB BF as UTF-8, any other file as windows-1251, one byte per character.
// Bytes are read as stored, without text-mode translation, so that UTF-16
// units survive whole; characters beyond U+FFFF are kept whole too.
class XMLParser
{
public:
    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Opens through OpenDataFile; false (and "Unable to open file <name>")
    // when that fails.
    bool OpenFile(const std::string& fileName);
    // Reads `file` (null: the open failed) as the file of that name.
    bool OpenBuffer(std::unique_ptr<std::streambuf> file, const std::string& fileName);
    // Fills `element` with the next item; false at the end of the input or
    // on an error, which sets Failed. Input that ends while elements are
    // still open is an error too.
    bool ParseXml(XmlElement& element);

    bool Failed() const { return m_failed; }
    std::wstring ErrorText() const { return m_errorText; }
    std::string FileName() const { return m_fileName; }
    // 1 after a successful open, counting the line feeds read since; 0 after
    // a failed open.
    int LineNumber() const { return m_lineNumber; }

protected:
    // Whether the file began with the UTF-8 signature, for readers that write
    // a file back in the encoding it came in.
    bool ReadsUtf8() const { return m_encoding == Encoding::Utf8; }

private:
    enum class Encoding { SingleByte, Utf8, Utf16 };
    enum class Read { Char, End, Error };

    // What one ParseXml call gathers while it reads a tag; kept between
    // calls so that its strings keep their storage.
    struct CallState
    {
        std::wstring name;   // pending attribute name
        std::wstring value;  // pending attribute value
        bool inQuotes = false;
        bool quoteClosed = false;
        bool spacePending = false;
        bool inAttributes = false;
        bool afterEquals = false;
    };

    void RecordError(const std::wstring& text);
    void ResetState();
    using Attributes = std::map<std::wstring, std::wstring>;
    // Empties the element's attributes, keeping their map for a later start
    // tag with the same names.
    void RecycleAttributes(XmlElement& element);
    // Stores the plain start tag's attributes in a kept map with their
    // names, when there is one: the names are in place, only the values are
    // written.
    bool RefillParkedAttributes(XmlElement& element);
    // Decodes and stores the pending attribute; returns its stored value.
    std::wstring& CompleteAttribute(XmlElement& element);
    struct AttributeSpan;
    // Decodes and stores an attribute of a plain start tag, as
    // CompleteAttribute stores a pending one; returns its stored value.
    std::wstring& StoreAttribute(XmlElement& element, const AttributeSpan& span);
    // One character of a start tag, an end tag or text.
    void KeepChar(XmlElement& element, wchar_t c);
    // Takes the run of characters ahead that KeepChar (or a comment) would
    // only append, one string append in place of one call per character.
    void TakeRun(XmlElement& element);
    enum class Tag { NotTaken, Taken, Failed };
    // Takes the tag ahead whole when it is a plain one (ASCII names, quoted
    // values right after their '=', single blanks or more between them, all
    // in the decoded characters), giving the item the character rules
    // would, after the comments before it; Failed for an end tag that
    // closes nothing open by its name; NotTaken for any other input, of
    // which only the blanks and comments before it are consumed, as the
    // text rules drop them.
    Tag TakePlainTag(XmlElement& element);
    // The character after the comment at `at` when one begins there and
    // ends in the decoded characters, counting its line feeds; null else.
    const wchar_t* SkipComment(const wchar_t* at);
    Tag TakePlainStartTag(XmlElement& element, const wchar_t* name, const wchar_t* nameEnd, bool nameEntities);
    void CloseStartTag(XmlElement& element);
    bool CloseEndTag(const XmlElement& element);
    // The end item of a start tag that closed itself.
    void TakePendingEnd(XmlElement& element);

    // The next byte of the file, -1 at its end.
    int ReadByte()
    {
        return m_bytePos < m_byteEnd ? static_cast<unsigned char>(m_bytes[m_bytePos++]) : RefillBytes();
    }
    int RefillBytes();
    Read ReadUtf8Char(wchar_t& c);
    Read ReadUtf16Char(wchar_t& c);
    bool ReadUnit(uint16_t& unit);
    // Decodes the next characters of the file into m_chars.
    void DecodeChars();
    // The next character, from the decoded ones while there are any.
    Read NextChar(wchar_t& c)
    {
        if (m_charPos < m_chars.size()) {
            c = m_chars[m_charPos++];
            return Read::Char;
        }
        return NextDecodedChar(c);
    }
    Read NextDecodedChar(wchar_t& c);

    std::string m_fileName;
    std::wstring m_errorText;
    int m_lineNumber = 0;
    std::unique_ptr<std::streambuf> m_file;
    bool m_failed = false;
    // Bytes read from the file; those from m_bytePos to m_byteEnd are still
    // to be decoded.
    std::string m_bytes;
    size_t m_bytePos = 0;
    size_t m_byteEnd = 0;
    // Decoded characters; those before m_charPos are taken. Characters put
    // back are inserted at m_charPos. The string's terminating NUL, in no
    // class of the scans, ends them without a bound check of their own.
    std::wstring m_chars;
    size_t m_charPos = 0;
    // What follows the decoded characters: Char when decoding can go on,
    // or the end or error that stopped it, handed out once.
    Read m_afterChars = Read::Char;
    // A start tag closed itself: the next item is its end.
    bool m_endPending = false;
    CallState m_state;
    // The attributes of the plain start tag being taken.
    struct AttributeSpan
    {
        const wchar_t* name;
        const wchar_t* nameEnd;
        const wchar_t* value;
        const wchar_t* valueEnd;
        bool nameEntities;
        bool valueEntities;
    };
    std::vector<AttributeSpan> m_spans;
    // The stored value of the plain start tag's last attribute.
    std::wstring* m_lastValue = nullptr;
    // Maps taken from earlier items, their nodes kept with their names;
    // game data repeats few kinds of tags, mostly with their attributes in
    // the same order. A map keeps the spans in its keys' order from the tag
    // that filled it last (orderCount 0: not known).
    static constexpr size_t kMostOrdered = 16;
    using SpanOrder = std::array<unsigned char, kMostOrdered>;
    struct ParkedAttributes
    {
        Attributes map;
        SpanOrder order{};
        size_t orderCount = 0;
    };
    std::array<ParkedAttributes, 8> m_parkedAttributes;
    // The same of the element's map, when a kept map filled it.
    SpanOrder m_elementOrder{};
    size_t m_elementOrderCount = 0;
    size_t m_nextEviction = 0;
    // The place whose map a start tag took last.
    ParkedAttributes* m_emptyPlace = nullptr;
    std::vector<Attributes::node_type> m_spareAttributes;
    std::wstring m_path;
    Encoding m_encoding = Encoding::SingleByte;
    bool m_firstChar = true;
    bool m_byteSwap = false;
};

} // namespace Vorn
