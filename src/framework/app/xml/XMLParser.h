#pragma once

#include "framework/app/xml/XmlElement.h"

#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>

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

    struct CallState;

    void RecordError(const std::wstring& text);
    void ResetState();
    static void StoreAttribute(XmlElement& element, const std::wstring& name, const std::wstring& value);
    // Decodes and stores the pending attribute; returns its decoded name.
    static std::wstring CompleteAttribute(XmlElement& element, CallState& state);
    // One character of a start tag, an end tag or text.
    static void KeepChar(XmlElement& element, CallState& state, wchar_t c);
    void CloseStartTag(XmlElement& element, CallState& state);
    bool CloseEndTag(const XmlElement& element);

    // The next byte of the file, -1 at its end.
    int ReadByte();
    Read ReadByteChar(wchar_t& c);
    Read ReadUtf8Char(wchar_t& c);
    Read ReadUtf16Char(wchar_t& c);
    bool ReadUnit(uint16_t& unit);
    // The next character: the put-back buffer first, then the file.
    Read NextChar(wchar_t& c);

    std::string m_fileName;
    std::wstring m_errorText;
    int m_lineNumber = 0;
    std::unique_ptr<std::streambuf> m_file;
    // Bytes looked at to find the file's signature, delivered before the rest.
    char m_head[3] = {};
    int m_headSize = 0;
    int m_headPos = 0;
    bool m_failed = false;
    std::wstring m_putBack;  // the last character is read first
    std::wstring m_path;
    Encoding m_encoding = Encoding::SingleByte;
    bool m_firstChar = true;
    bool m_byteSwap = false;
};

} // namespace Vorn
