#include "xml/reference/ReferenceXMLParser.h"

#include "framework/app/util/DataFile.h"
#include "framework/app/util/StringUtils.h"

#include "platform/system/CodePage.h"

#include <array>
#include <utility>

namespace Vorn {

namespace {

// The wide-character space class, fixed so that the locale of the process
// cannot change what a data file means.
bool IsSpace(wchar_t c)
{
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool EndsWith(const std::wstring& text, wchar_t c)
{
    return !text.empty() && text.back() == c;
}

constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr std::array<std::pair<std::wstring_view, wchar_t>, 7> kEntities = {{
    {L"lt", L'<'},
    {L"amp", L'&'},
    {L"gt", L'>'},
    {L"quot", L'"'},
    {L"apos", L'\''},
    {L"nbsp", L' '},
    {L"cr", L'\n'},
}};

// The entity decoding as it was, so that the reference does not share it.
std::wstring ReferenceDecodeEntities(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const wchar_t c = text[i];
        const size_t semicolon = c == L'&' ? text.find(L';', i) : std::wstring_view::npos;
        if (semicolon == std::wstring_view::npos) {
            out += c;
            ++i;
            continue;
        }
        const std::wstring_view name = text.substr(i + 1, semicolon - i - 1);
        wchar_t decoded = L'&';
        for (const auto& [entity, character] : kEntities)
            if (name == entity)
                decoded = character;
        out += decoded;
        i = semicolon + 1;
    }
    return out;
}

} // namespace

// What one ParseXml call gathers while it reads a tag.
struct ReferenceXMLParser::CallState
{
    std::wstring name;   // pending attribute name
    std::wstring value;  // pending attribute value
    bool inQuotes = false;
    bool quoteClosed = false;
    bool spacePending = false;
    bool inAttributes = false;
    bool afterEquals = false;
};

ReferenceXMLParser::ReferenceXMLParser() = default;

ReferenceXMLParser::~ReferenceXMLParser() = default;

bool ReferenceXMLParser::OpenFile(const std::string& fileName)
{
    m_putBack.clear();
    m_file = OpenDataFile(fileName);
    if (!m_file) {
        m_lineNumber = 0;
        RecordError(L"Unable to open file " + WidenString(fileName));
        return false;
    }
    m_headPos = 0;
    m_headSize = static_cast<int>(m_file->sgetn(m_head, sizeof m_head));
    const auto head = [this](int i) { return static_cast<unsigned char>(m_head[i]); };
    m_encoding = Encoding::SingleByte;
    if (m_headSize >= 2 && ((head(0) == 0xFF && head(1) == 0xFE) || (head(0) == 0xFE && head(1) == 0xFF)))
        m_encoding = Encoding::Utf16;
    else if (m_headSize == 3 && head(0) == 0xEF && head(1) == 0xBB && head(2) == 0xBF)
        m_encoding = Encoding::Utf8;
    m_fileName = fileName;
    ResetState();
    return true;
}

void ReferenceXMLParser::RecordError(const std::wstring& text)
{
    m_failed = true;
    m_errorText = text;
}

void ReferenceXMLParser::ResetState()
{
    m_path.clear();
    m_errorText.clear();
    m_lineNumber = 1;
    m_failed = false;
    m_firstChar = true;
    m_byteSwap = false;
}

void ReferenceXMLParser::StoreAttribute(XmlElement& element, const std::wstring& name, const std::wstring& value)
{
    element.attributes[name] = value;
}

int ReferenceXMLParser::ReadByte()
{
    if (m_headPos < m_headSize)
        return static_cast<unsigned char>(m_head[m_headPos++]);
    return m_file->sbumpc();
}

ReferenceXMLParser::Read ReferenceXMLParser::ReadByteChar(wchar_t& c)
{
    const int byte = ReadByte();
    if (byte < 0)
        return Read::End;
    c = platform::ansi_char_to_wide(static_cast<char>(byte));
    return Read::Char;
}

ReferenceXMLParser::Read ReferenceXMLParser::ReadUtf8Char(wchar_t& c)
{
    for (;;) {
        const int lead = ReadByte();
        if (lead < 0)
            return Read::End;
        if (lead < 0x80) {
            c = static_cast<wchar_t>(lead);
            return Read::Char;
        }
        int length = 0;
        if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        else if ((lead & 0xFC) == 0xF8)
            length = 5;
        else
            return Read::Error;  // a continuation byte, 1111110x, FE or FF
        char32_t value = static_cast<char32_t>(lead) & (0x7Fu >> length);
        int second = 0;
        for (int i = 1; i < length; ++i) {
            const int next = ReadByte();
            if (next < 0 || (next & 0xC0) != 0x80)
                return Read::Error;
            if (i == 1)
                second = next;
            value = (value << 6) | static_cast<char32_t>(next & 0x3F);
        }
        const bool overlong = (length == 2 && (lead & 0x3E) == 0)
            || (length == 3 && (lead & 0x1F) == 0 && (second & 0x20) == 0)
            || (length == 4 && (lead & 0x0F) == 0 && (second & 0x30) == 0)
            || (length == 5 && (lead & 0x07) == 0 && (second & 0x38) == 0);
        // Beyond the last code point there are no characters to keep.
        if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF
            || value > kLastCodePoint)
            return Read::Error;
        if (m_firstChar && value == 0xFEFF) {
            m_firstChar = false;
            continue;
        }
        c = static_cast<wchar_t>(value);
        return Read::Char;
    }
}

bool ReferenceXMLParser::ReadUnit(uint16_t& unit)
{
    const int low = ReadByte();
    const int high = low < 0 ? -1 : ReadByte();
    if (high < 0)
        return false;
    unit = static_cast<uint16_t>(m_byteSwap ? (low << 8 | high) : (high << 8 | low));
    return true;
}

ReferenceXMLParser::Read ReferenceXMLParser::ReadUtf16Char(wchar_t& c)
{
    uint16_t unit = 0;
    if (!ReadUnit(unit))
        return Read::End;
    if (m_firstChar) {
        m_firstChar = false;
        if (unit == 0xFFFE)
            m_byteSwap = true;
        if (unit == 0xFEFF || unit == 0xFFFE)
            return ReadUtf16Char(c);
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        // A broken pair ends the input.
        uint16_t second = 0;
        if (!ReadUnit(second) || second < 0xDC00 || second > 0xDFFF)
            return Read::End;
        c = static_cast<wchar_t>(0x10000 + ((unit & 0x3FF) << 10) + (second & 0x3FF));
        return Read::Char;
    }
    c = static_cast<wchar_t>(unit);
    return Read::Char;
}

ReferenceXMLParser::Read ReferenceXMLParser::NextChar(wchar_t& c)
{
    if (!m_putBack.empty()) {
        c = m_putBack.back();
        m_putBack.pop_back();
        return Read::Char;
    }
    if (!m_file)
        return Read::End;
    Read result = Read::End;
    switch (m_encoding) {
    case Encoding::SingleByte: result = ReadByteChar(c); break;
    case Encoding::Utf8: result = ReadUtf8Char(c); break;
    case Encoding::Utf16: result = ReadUtf16Char(c); break;
    }
    if (result == Read::Error)
        RecordError(L"Illegal Character");
    return result;
}

std::wstring ReferenceXMLParser::CompleteAttribute(XmlElement& element, CallState& state)
{
    std::wstring name = ReferenceDecodeEntities(state.name);
    StoreAttribute(element, name, ReferenceDecodeEntities(state.value));
    state.name.clear();
    state.value.clear();
    return name;
}

void ReferenceXMLParser::KeepChar(XmlElement& element, CallState& state, wchar_t c)
{
    if (element.type == XmlElement::None)
        element.type = XmlElement::Text;
    if (element.type != XmlElement::Start) {
        if (state.spacePending) {
            element.value += L' ';
            state.spacePending = false;
        }
        element.value += c;
        return;
    }
    if (state.spacePending) {
        state.spacePending = false;
        // A blank next to an '=' belongs to the attribute being read.
        if (!state.inAttributes || (!state.afterEquals && c != L'=')
            || (state.afterEquals && (!state.value.empty() || state.quoteClosed))) {
            if (state.inAttributes)
                CompleteAttribute(element, state);
            else
                state.inAttributes = true;
            state.afterEquals = false;
        }
    }
    if (!state.inAttributes)
        element.value += c;
    else if (c == L'=' && !state.inQuotes) {
        state.afterEquals = true;
        state.quoteClosed = false;
    } else if (state.afterEquals)
        state.value += c;
    else
        state.name += c;
}

void ReferenceXMLParser::CloseStartTag(XmlElement& element, CallState& state)
{
    bool closesItself = false;
    if (state.name == L"/") {
        closesItself = true;
    } else if (!state.name.empty()) {
        const std::wstring name = CompleteAttribute(element, state);
        std::wstring& stored = element.attributes[name];
        if (EndsWith(stored, L'/')) {
            stored = ReferenceDecodeEntities(std::wstring_view(stored).substr(0, stored.size() - 1));
            closesItself = true;
        }
    } else if (EndsWith(element.value, L'/')) {
        element.value.pop_back();
        closesItself = true;
    }
    if (closesItself) {
        const std::wstring endTag = L"</" + element.value + L">";
        m_putBack.append(endTag.rbegin(), endTag.rend());
        state.name.clear();
    }
    if (!m_path.empty())
        m_path += L'/';
    m_path += element.value;
}

bool ReferenceXMLParser::CloseEndTag(const XmlElement& element)
{
    const size_t slash = m_path.rfind(L'/');
    if (m_path.empty()) {
        RecordError(L"Unexpected End");
        return false;
    }
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const std::wstring lastName = m_path.substr(nameStart);
    if (lastName != element.value) {
        RecordError(L"End '" + element.value + L"' Doesn't Match Start '" + lastName + L"'");
        return false;
    }
    m_path.erase(slash == std::wstring::npos ? 0 : slash);
    return true;
}

bool ReferenceXMLParser::ParseXml(XmlElement& element)
{
    for (;;) {
        element.type = XmlElement::None;
        element.path = m_path;
        element.value.clear();
        element.body.clear();
        element.attributes.clear();
        CallState state;

        bool finished = false;
        while (!finished) {
            wchar_t c = 0;
            const Read read = NextChar(c);
            if (read != Read::Char) {
                if (element.type != XmlElement::None || (read == Read::End && !m_path.empty()))
                    RecordError(L"Unexpected End of File");
                return false;
            }
            if (c == L'\n')
                ++m_lineNumber;

            if (element.type == XmlElement::Comment) {
                std::wstring& body = element.body;
                body += c;
                if (c == L'>' && body.size() >= 3 && body[body.size() - 2] == L'-' && body[body.size() - 3] == L'-') {
                    body.resize(body.size() - 3);
                    finished = true;
                }
            } else if (element.type == XmlElement::Instruction) {
                std::wstring& target = element.body.empty() && !IsSpace(c) ? element.value : element.body;
                target += c;
                if (c == L'>' && target.size() >= 2 && target[target.size() - 2] == L'?') {
                    target.resize(target.size() - 2);
                    finished = true;
                }
            } else if (c == L'"') {
                state.inQuotes = !state.inQuotes;
                if (!state.inQuotes)
                    state.quoteClosed = true;
                if (element.type == XmlElement::None || element.type == XmlElement::Text)
                    KeepChar(element, state, c);
            } else if (state.inQuotes) {
                KeepChar(element, state, c);
            } else if (c == L'<') {
                if (element.type == XmlElement::Text) {
                    m_putBack += c;
                    finished = true;
                } else if (element.type == XmlElement::None) {
                    element.type = XmlElement::Start;
                } else {
                    RecordError(L"Unexpected '<'");
                    return false;
                }
            } else if (c == L'>') {
                if (element.type == XmlElement::Start) {
                    CloseStartTag(element, state);
                } else if (element.type != XmlElement::End) {
                    RecordError(L"Unexpected '>'");
                    return false;
                } else if (!CloseEndTag(element)) {
                    return false;
                }
                finished = true;
            } else if (c == L'/' && element.type == XmlElement::Start && element.value.empty()) {
                element.type = XmlElement::End;
            } else if (c == L'?' && element.type == XmlElement::Start && element.value.empty()) {
                element.type = XmlElement::Instruction;
            } else if (IsSpace(c)) {
                if (!element.value.empty())
                    state.spacePending = true;
                // A comment needs a blank after its "<!--".
                if (element.type == XmlElement::Start && element.value == L"!--")
                    element.type = XmlElement::Comment;
            } else if (c <= 0x20) {
                RecordError(L"Illegal Character");
                return false;
            } else {
                KeepChar(element, state, c);
            }
        }

        if (!state.name.empty())
            CompleteAttribute(element, state);
        element.value = ReferenceDecodeEntities(element.value);
        if (element.type != XmlElement::Comment)
            return true;
    }
}

} // namespace Vorn
