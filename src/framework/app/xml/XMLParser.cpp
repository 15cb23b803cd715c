#include "framework/app/xml/XMLParser.h"

#include "framework/app/util/DataFile.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/xml/XmlDecodeEntities.h"

#include "platform/system/CodePage.h"

#include <algorithm>
#include <array>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vorn {

namespace {

// The wide-character space class, fixed so that the locale of the process
// cannot change what a data file means.
bool IsSpace(wchar_t c)
{
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85)
        return false;
    switch (c) {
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

// Entities are rare: text without an '&' is its own decoding.
void DecodeEntities(std::wstring& text)
{
    // Names and values are short: a plain loop beats a library search.
    for (const wchar_t c : text)
        if (c == L'&') {
            XmlDecodeEntitiesInPlace(text);
            return;
        }
}

// A character that the tag and text rules only keep: no quote, no angle
// bracket, no blank and no control character. In tags '/', '?' and '='
// have meanings of their own as well.
// kNameRun is kPlainTag without the '&' of entities.
enum CharClass : unsigned char { kPlainText = 1, kPlainTag = 2, kNameRun = 4 };

constexpr std::array<unsigned char, 128> kAsciiClasses = [] {
    std::array<unsigned char, 128> classes{};
    for (int c = 0x21; c < 0x80; ++c) {
        if (c == '"' || c == '<' || c == '>')
            continue;
        classes[static_cast<size_t>(c)] = kPlainText;
        if (c != '/' && c != '?' && c != '=')
            classes[static_cast<size_t>(c)] |= c == '&' ? kPlainTag : kPlainTag | kNameRun;
    }
    return classes;
}();

template <CharClass Class>
bool IsPlain(wchar_t c)
{
    return c < 0x80 ? (kAsciiClasses[static_cast<size_t>(c < 0 ? 0 : c)] & Class) != 0 : !IsSpace(c);
}

// Characters from the decoded ones, without the general replace of assign.
void AssignChars(std::wstring& text, const wchar_t* first, const wchar_t* last)
{
    text.clear();
    text.append(first, static_cast<size_t>(last - first));
}

// Names are short: a plain loop beats a library comparison.
bool SameChars(const std::wstring& text, const wchar_t* first, const wchar_t* last)
{
    if (text.size() != static_cast<size_t>(last - first))
        return false;
    for (const wchar_t c : text)
        if (c != *first++)
            return false;
    return true;
}

bool IsAsciiNameRun(wchar_t c)
{
    return static_cast<unsigned>(c) < 0x80 && (kAsciiClasses[static_cast<size_t>(c)] & kNameRun) != 0;
}

// The ASCII name from `at` on; sets `entities` when it holds an '&'. The
// runs between '&'s take one test a character.
const wchar_t* ScanAsciiName(const wchar_t* at, bool& entities)
{
    for (;; ++at) {
        while (IsAsciiNameRun(*at))
            ++at;
        if (*at != L'&')
            return at;
        entities = true;
    }
}

bool IsAsciiBlank(wchar_t c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0D);
}

// The blanks from `at` on, counting their line feeds: mostly the spaces of
// indentation, which take a loop of their own.
const wchar_t* SkipAsciiBlanks(const wchar_t* at, int& lineFeeds)
{
    for (;; ++at) {
        while (*at == L' ')
            ++at;
        if (*at == L'\n')
            ++lineFeeds;
        else if (!IsAsciiBlank(*at))
            return at;
    }
}

constexpr size_t kWidenBlock = 16;

// The windows-1251 characters of all byte values, read once.
const std::array<wchar_t, 256>& SingleByteChars()
{
    static const std::array<wchar_t, 256> table = [] {
        std::array<wchar_t, 256> chars{};
        for (int byte = 0; byte < 256; ++byte)
            chars[static_cast<size_t>(byte)] = platform::ansi_char_to_wide(static_cast<char>(byte));
        return chars;
    }();
    return table;
}

// windows-1251 keeps ASCII as it is: blocks of it are widened in a few
// vector steps (plain loops, which the compiler leaves byte by byte, where
// the processor has none); blocks with other bytes go through the table.
bool WidenAsciiBlock(const unsigned char* in, wchar_t* out)
{
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(bytes) != 0)
        return false;
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    __m128i* const chars = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(chars, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(chars + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(chars + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(chars + 3, _mm_unpackhi_epi16(high, zero));
#else
    unsigned char any = 0;
    for (size_t k = 0; k < kWidenBlock; ++k)
        any |= in[k];
    if (any >= 0x80)
        return false;
    for (size_t k = 0; k < kWidenBlock; ++k)
        out[k] = static_cast<wchar_t>(in[k]);
#endif
    return true;
}

void WidenSingleBytes(const unsigned char* __restrict in, wchar_t* __restrict out, size_t count)
{
    const auto& table = SingleByteChars();
    size_t i = 0;
    for (; count - i >= kWidenBlock; i += kWidenBlock)
        if (!WidenAsciiBlock(in + i, out + i))
            for (size_t k = 0; k < kWidenBlock; ++k)
                out[i + k] = table[in[i + k]];
    for (; i < count; ++i)
        out[i] = table[in[i]];
}

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr size_t kByteChunk = 64 * 1024;
constexpr size_t kCharChunk = 4096;

} // namespace

XMLParser::XMLParser() = default;

XMLParser::~XMLParser() = default;

bool XMLParser::OpenFile(const std::string& fileName)
{
    return OpenBuffer(OpenDataFile(fileName), fileName);
}

bool XMLParser::OpenBuffer(std::unique_ptr<std::streambuf> file, const std::string& fileName)
{
    m_chars.clear();
    m_charPos = 0;
    m_afterChars = Read::Char;
    m_endPending = false;
    m_bytes.clear();
    m_bytePos = m_byteEnd = 0;
    m_file = std::move(file);
    if (!m_file) {
        m_lineNumber = 0;
        RecordError(L"Unable to open file " + WidenString(fileName));
        return false;
    }
    // The bytes looked at to find the file's signature are decoded first.
    m_bytes.resize(kByteChunk);
    m_byteEnd = static_cast<size_t>(m_file->sgetn(m_bytes.data(), 3));
    const auto head = [this](size_t i) { return static_cast<unsigned char>(m_bytes[i]); };
    m_encoding = Encoding::SingleByte;
    if (m_byteEnd >= 2 && ((head(0) == 0xFF && head(1) == 0xFE) || (head(0) == 0xFE && head(1) == 0xFF)))
        m_encoding = Encoding::Utf16;
    else if (m_byteEnd == 3 && head(0) == 0xEF && head(1) == 0xBB && head(2) == 0xBF)
        m_encoding = Encoding::Utf8;
    m_fileName = fileName;
    ResetState();
    return true;
}

void XMLParser::RecordError(const std::wstring& text)
{
    m_failed = true;
    m_errorText = text;
}

void XMLParser::ResetState()
{
    m_path.clear();
    m_errorText.clear();
    m_lineNumber = 1;
    m_failed = false;
    m_firstChar = true;
    m_byteSwap = false;
}

void XMLParser::RecycleAttributes(XmlElement& element)
{
    const size_t orderCount = std::exchange(m_elementOrderCount, 0);
    if (element.attributes.empty())
        return;
    // The map goes whole to an empty place, or to the place taken longest
    // ago, whose nodes become spare ones.
    // The place a kept map was taken from is mostly empty still.
    ParkedAttributes* place = std::exchange(m_emptyPlace, nullptr);
    if (place != nullptr && !place->map.empty())
        place = nullptr;
    for (size_t i = 0; place == nullptr && i < m_parkedAttributes.size(); ++i)
        if (m_parkedAttributes[i].map.empty())
            place = &m_parkedAttributes[i];
    if (place == nullptr) {
        place = &m_parkedAttributes[m_nextEviction];
        m_nextEviction = (m_nextEviction + 1) % m_parkedAttributes.size();
        while (!place->map.empty())
            m_spareAttributes.push_back(place->map.extract(place->map.begin()));
    }
    place->map.swap(element.attributes);
    place->order = m_elementOrder;
    place->orderCount = orderCount;
}

bool XMLParser::RefillParkedAttributes(XmlElement& element)
{
    // A name with an entity is not its key as it stands; repeated names
    // never match a parked map, whose keys differ from each other.
    const size_t count = m_spans.size();
    if (count == 0 || count > kMostOrdered)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (m_spans[i].nameEntities)
            return false;
    // Spans by name, as the map orders its keys: sorted only when a parked
    // map's order from its last tag does not fit.
    const auto before = [this](size_t a, size_t b) {
        const AttributeSpan& x = m_spans[a];
        const AttributeSpan& y = m_spans[b];
        // Names are never empty and mostly part at their first character.
        if (*x.name != *y.name)
            return *x.name < *y.name;
        return std::lexicographical_compare(x.name, x.nameEnd, y.name, y.nameEnd);
    };
    SpanOrder sorted;
    bool isSorted = false;
    const auto sortedOrder = [&]() -> const SpanOrder& {
        for (size_t i = 0; !isSorted && i < count; ++i) {
            size_t k = i;
            for (; k > 0 && before(i, sorted[k - 1]); --k)
                sorted[k] = sorted[k - 1];
            sorted[k] = static_cast<unsigned char>(i);
        }
        isSorted = true;
        return sorted;
    };
    // The values of a matching map, by span; its nodes stay where they are
    // when the map moves to the element. Distinct keys that match the spans
    // one by one make any order that matches the right one.
    std::array<std::wstring*, kMostOrdered> values;
    const auto matches = [&](Attributes& parked, const SpanOrder& order) {
        size_t k = 0;
        for (auto it = parked.begin(); k < count; ++k, ++it) {
            const AttributeSpan& span = m_spans[order[k]];
            if (!SameChars(it->first, span.name, span.nameEnd))
                return false;
            values[order[k]] = &it->second;
        }
        return true;
    };
    for (ParkedAttributes& parked : m_parkedAttributes) {
        if (parked.map.size() != count)
            continue;
        const SpanOrder* order = &parked.order;
        if (parked.orderCount != count || !matches(parked.map, *order)) {
            order = &sortedOrder();
            if (!matches(parked.map, *order))
                continue;
        }
        m_elementOrder = *order;
        m_elementOrderCount = count;
        element.attributes.swap(parked.map);
        m_emptyPlace = &parked;
        for (size_t i = 0; i < count; ++i) {
            const AttributeSpan& span = m_spans[i];
            AssignChars(*values[i], span.value, span.valueEnd);
            if (span.valueEntities)
                XmlDecodeEntitiesInPlace(*values[i]);
        }
        m_lastValue = values[count - 1];
        return true;
    }
    return false;
}

int XMLParser::RefillBytes()
{
    if (!m_file)
        return -1;
    m_bytes.resize(kByteChunk);
    m_bytePos = 0;
    const std::streamsize got = m_file->sgetn(m_bytes.data(), static_cast<std::streamsize>(kByteChunk));
    m_byteEnd = got > 0 ? static_cast<size_t>(got) : 0;
    return m_bytePos < m_byteEnd ? static_cast<unsigned char>(m_bytes[m_bytePos++]) : -1;
}

XMLParser::Read XMLParser::ReadUtf8Char(wchar_t& c)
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

bool XMLParser::ReadUnit(uint16_t& unit)
{
    const int low = ReadByte();
    const int high = low < 0 ? -1 : ReadByte();
    if (high < 0)
        return false;
    unit = static_cast<uint16_t>(m_byteSwap ? (low << 8 | high) : (high << 8 | low));
    return true;
}

XMLParser::Read XMLParser::ReadUtf16Char(wchar_t& c)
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

void XMLParser::DecodeChars()
{
    m_charPos = 0;
    if (m_encoding == Encoding::SingleByte) {
        if (m_bytePos == m_byteEnd && RefillBytes() >= 0)
            --m_bytePos;  // RefillBytes took the first byte
        const size_t count = std::min(m_byteEnd - m_bytePos, kCharChunk);
        // The chunk is written over the one before, which is mostly of its
        // size: no filling first.
        m_chars.resize(count);
        if (count == 0) {
            m_afterChars = Read::End;
            return;
        }
        WidenSingleBytes(reinterpret_cast<const unsigned char*>(m_bytes.data() + m_bytePos), m_chars.data(), count);
        m_bytePos += count;
        return;
    }
    m_chars.clear();
    while (m_chars.size() < kCharChunk) {
        wchar_t c = 0;
        const Read read = m_encoding == Encoding::Utf8 ? ReadUtf8Char(c) : ReadUtf16Char(c);
        if (read != Read::Char) {
            m_afterChars = read;
            return;
        }
        m_chars += c;
    }
}

XMLParser::Read XMLParser::NextDecodedChar(wchar_t& c)
{
    if (!m_file)
        return Read::End;
    if (m_afterChars == Read::Char)
        DecodeChars();
    if (m_charPos < m_chars.size()) {
        c = m_chars[m_charPos++];
        return Read::Char;
    }
    // Decoding resumes after the end or the error on the next request.
    const Read result = std::exchange(m_afterChars, Read::Char);
    if (result == Read::Error)
        RecordError(L"Illegal Character");
    return result;
}

std::wstring& XMLParser::CompleteAttribute(XmlElement& element)
{
    CallState& state = m_state;
    DecodeEntities(state.name);
    DecodeEntities(state.value);
    // The pending strings trade storage with the stored ones, so that no
    // characters are copied and no storage is given back.
    auto& attributes = element.attributes;
    auto at = attributes.lower_bound(state.name);
    if (at != attributes.end() && at->first == state.name) {
        at->second.swap(state.value);
    } else if (!m_spareAttributes.empty()) {
        auto node = std::move(m_spareAttributes.back());
        m_spareAttributes.pop_back();
        node.key().swap(state.name);
        node.mapped().swap(state.value);
        at = attributes.insert(at, std::move(node));
    } else {
        at = attributes.emplace_hint(at, std::move(state.name), std::move(state.value));
    }
    state.name.clear();
    state.value.clear();
    return at->second;
}

std::wstring& XMLParser::StoreAttribute(XmlElement& element, const AttributeSpan& span)
{
    if (m_spareAttributes.empty()) {
        // Nodes are made only through a map: a new one comes from one of
        // its own.
        Attributes fresh;
        fresh.emplace();
        m_spareAttributes.push_back(fresh.extract(fresh.begin()));
    }
    // The characters go straight into a spare node's strings, whose storage
    // is kept from earlier items; one descent of the map places the name.
    auto node = std::move(m_spareAttributes.back());
    m_spareAttributes.pop_back();
    AssignChars(node.key(), span.name, span.nameEnd);
    if (span.nameEntities)
        XmlDecodeEntitiesInPlace(node.key());
    auto placed = element.attributes.insert(std::move(node));
    if (!placed.inserted)
        m_spareAttributes.push_back(std::move(placed.node));
    std::wstring& value = placed.position->second;
    AssignChars(value, span.value, span.valueEnd);
    if (span.valueEntities)
        XmlDecodeEntitiesInPlace(value);
    return value;
}

void XMLParser::KeepChar(XmlElement& element, wchar_t c)
{
    CallState& state = m_state;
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
                CompleteAttribute(element);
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

void XMLParser::TakeRun(XmlElement& element)
{
    CallState& state = m_state;
    const int type = element.type;
    if (type == XmlElement::Instruction)
        return;
    const wchar_t* const first = m_chars.data() + m_charPos;
    const wchar_t* const last = m_chars.data() + m_chars.size();
    const wchar_t* end = first;
    if (type == XmlElement::Comment || (state.inQuotes && !state.spacePending)) {
        // A comment runs to its '>', a quoted part to its closing quote.
        const wchar_t stop = type == XmlElement::Comment ? L'>' : L'"';
        int lineFeeds = 0;
        for (; end != last && *end != stop; ++end)
            lineFeeds += *end == L'\n';
        m_lineNumber += lineFeeds;
        std::wstring* target = &element.value;
        if (type == XmlElement::Comment)
            target = &element.body;
        else if (type == XmlElement::Start && state.inAttributes)
            target = state.afterEquals ? &state.value : &state.name;
        target->append(first, static_cast<size_t>(end - first));
    } else if (state.inQuotes) {
        return;
    } else if (type == XmlElement::None || type == XmlElement::Text) {
        // Words and the blanks between them: blanks fold into one pending
        // space, which the next word brings in.
        for (;;) {
            // A single space between words is its own folding: the words
            // it parts go in with one append.
            const wchar_t* word = end;
            for (;;) {
                while (IsPlain<kPlainText>(*end))
                    ++end;
                // A quoted part goes in as it stands, blanks and all; one
                // that the decoded characters do not close is left to the
                // character rules.
                if (*end == L'"') {
                    const wchar_t* close = end + 1;
                    int lineFeeds = 0;
                    for (; close != last && *close != L'"'; ++close)
                        lineFeeds += *close == L'\n';
                    if (close == last)
                        break;
                    m_lineNumber += lineFeeds;
                    state.quoteClosed = true;
                    end = close + 1;
                    continue;
                }
                // The terminating NUL is no plain character.
                if (end == word || end[0] != L' ' || !IsPlain<kPlainText>(end[1]))
                    break;
                ++end;
            }
            if (end != word) {
                element.type = XmlElement::Text;
                if (state.spacePending)
                    element.value += L' ';
                state.spacePending = false;
                element.value.append(word, static_cast<size_t>(end - word));
            }
            const wchar_t* blanks = end;
            for (; IsSpace(*end); ++end)
                m_lineNumber += *end == L'\n';
            if (end == blanks)
                break;
            if (!element.value.empty())
                state.spacePending = true;
        }
    } else if (!state.spacePending) {
        while (IsPlain<kPlainTag>(*end))
            ++end;
        std::wstring* target = &element.value;
        if (type == XmlElement::Start && state.inAttributes)
            target = state.afterEquals ? &state.value : &state.name;
        target->append(first, static_cast<size_t>(end - first));
    }
    m_charPos += static_cast<size_t>(end - first);
}

const wchar_t* XMLParser::SkipComment(const wchar_t* at)
{
    // "<!--" and a blank open a comment, whose text after that blank ends
    // with "-->". The terminating NUL stops the looks ahead.
    if (at[1] != L'!' || at[2] != L'-' || at[3] != L'-' || !IsSpace(at[4]))
        return nullptr;
    const wchar_t* const last = m_chars.data() + m_chars.size();
    const wchar_t* const body = at + 5;
    int lineFeeds = at[4] == L'\n';
    for (const wchar_t* end = body; end != last; ++end) {
        if (*end == L'>' && end - body >= 2 && end[-1] == L'-' && end[-2] == L'-') {
            m_lineNumber += lineFeeds;
            return end + 1;
        }
        lineFeeds += *end == L'\n';
    }
    return nullptr;
}

XMLParser::Tag XMLParser::TakePlainTag(XmlElement& element)
{
    const wchar_t* const last = m_chars.data() + m_chars.size();
    const wchar_t* at = m_chars.data() + m_charPos;
    // Blanks before an item are dropped, as the text rules drop them, and
    // so are comments that end in the decoded characters.
    for (;;) {
        int lineFeeds = 0;
        at = SkipAsciiBlanks(at, lineFeeds);
        m_lineNumber += lineFeeds;
        m_charPos = static_cast<size_t>(at - m_chars.data());
        if (last - at < 3 || *at != L'<')
            return Tag::NotTaken;
        const wchar_t* const end = SkipComment(at);
        if (end == nullptr)
            break;
        at = end;
    }
    const bool endTag = at[1] == L'/';
    const wchar_t* const name = at + (endTag ? 2 : 1);
    bool entities = false;
    const wchar_t* const nameEnd = ScanAsciiName(name, entities);
    // "<!--" and its kind follow rules of their own.
    if (nameEnd == name || nameEnd == last || *name == L'!')
        return Tag::NotTaken;
    if (!endTag)
        return TakePlainStartTag(element, name, nameEnd, entities);
    if (*nameEnd != L'>')
        return Tag::NotTaken;
    element.type = XmlElement::End;
    AssignChars(element.value, name, nameEnd);
    m_charPos = static_cast<size_t>(nameEnd + 1 - m_chars.data());
    if (!CloseEndTag(element))
        return Tag::Failed;
    if (entities)
        XmlDecodeEntitiesInPlace(element.value);
    return Tag::Taken;
}

XMLParser::Tag XMLParser::TakePlainStartTag(XmlElement& element, const wchar_t* name, const wchar_t* nameEnd,
                                             bool nameEntities)
{
    // The whole tag is checked before anything is stored.
    const wchar_t* const last = m_chars.data() + m_chars.size();
    const wchar_t* at = nameEnd;
    int lineFeeds = 0;
    bool closed = false;
    bool slashAfterBlank = false;
    m_spans.clear();
    for (;;) {
        const wchar_t* const blanks = at;
        at = SkipAsciiBlanks(at, lineFeeds);
        if (at == last)
            return Tag::NotTaken;
        if (*at == L'>')
            break;
        if (*at == L'/') {
            if (last - at < 2 || at[1] != L'>')
                return Tag::NotTaken;
            closed = true;
            slashAfterBlank = at != blanks;
            ++at;
            break;
        }
        if (at == blanks)
            return Tag::NotTaken;
        // Filled in place; a tag not taken leaves it for the next one to clear.
        AttributeSpan& span = m_spans.emplace_back();
        span.name = at;
        at = ScanAsciiName(at, span.nameEntities);
        span.nameEnd = at;
        // The terminating NUL is neither '=' nor '"'.
        if (at == span.name || at[0] != L'=' || at[1] != L'"')
            return Tag::NotTaken;
        at += 2;
        span.value = at;
        // The closing quote, line feeds, '&' and the terminating NUL sort
        // below every letter and digit: a value without such low characters
        // is looked at once.
        bool low = false;
        for (;; ++at) {
            while (*at > L'&')
                ++at;
            if (at == last)
                return Tag::NotTaken;
            if (*at == L'"')
                break;
            low = true;
        }
        span.valueEnd = at++;
        if (low) {
            lineFeeds += static_cast<int>(std::count(span.value, span.valueEnd, L'\n'));
            span.valueEntities = std::find(span.value, span.valueEnd, L'&') != span.valueEnd;
        }
    }

    // What the character rules give when they meet the closing '>': the
    // last attribute (unless a blank parts it from a closing "/") is
    // completed only there, so a '/' ending its value closes the tag too and
    // its value is decoded once more.
    element.type = XmlElement::Start;
    AssignChars(element.value, name, nameEnd);
    bool closesItself = closed;
    if (!RefillParkedAttributes(element))
        for (const AttributeSpan& span : m_spans)
            m_lastValue = &StoreAttribute(element, span);
    if (!m_spans.empty() && !slashAfterBlank && (closed || EndsWith(*m_lastValue, L'/'))) {
        if (!closed)
            m_lastValue->pop_back();
        DecodeEntities(*m_lastValue);
        closesItself = true;
    }
    m_lineNumber += lineFeeds;
    m_charPos = static_cast<size_t>(at + 1 - m_chars.data());
    // A plain name reads back as it stands in an end tag.
    m_endPending = closesItself;
    if (!m_path.empty())
        m_path += L'/';
    m_path += element.value;
    if (nameEntities)
        XmlDecodeEntitiesInPlace(element.value);
    return Tag::Taken;
}

void XMLParser::CloseStartTag(XmlElement& element)
{
    CallState& state = m_state;
    bool closesItself = false;
    if (state.name.size() == 1 && state.name[0] == L'/') {
        closesItself = true;
    } else if (!state.name.empty()) {
        std::wstring& stored = CompleteAttribute(element);
        if (EndsWith(stored, L'/')) {
            stored.pop_back();
            DecodeEntities(stored);
            closesItself = true;
        }
    } else if (EndsWith(element.value, L'/')) {
        element.value.pop_back();
        closesItself = true;
    }
    if (closesItself) {
        // The end item is the one an end tag right after would give. A name
        // that an end tag would not read back as it stands (quoted blanks or
        // brackets, a slash) takes the long way: the end tag is put back.
        const std::wstring& name = element.value;
        if (!name.empty() && std::all_of(name.begin(), name.end(), IsPlain<kPlainTag>))
            m_endPending = true;
        else
            m_chars.insert(m_charPos, L"</" + name + L">");
        state.name.clear();
    }
    if (!m_path.empty())
        m_path += L'/';
    m_path += element.value;
}

bool XMLParser::CloseEndTag(const XmlElement& element)
{
    const size_t slash = m_path.rfind(L'/');
    if (m_path.empty()) {
        RecordError(L"Unexpected End");
        return false;
    }
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    if (!SameChars(element.value, m_path.data() + nameStart, m_path.data() + m_path.size())) {
        RecordError(L"End '" + element.value + L"' Doesn't Match Start '" + m_path.substr(nameStart) + L"'");
        return false;
    }
    m_path.erase(slash == std::wstring::npos ? 0 : slash);
    return true;
}

void XMLParser::TakePendingEnd(XmlElement& element)
{
    m_endPending = false;
    element.type = XmlElement::End;
    element.path = m_path;
    const size_t slash = m_path.rfind(L'/');
    AssignChars(element.value, m_path.data() + (slash == std::wstring::npos ? 0 : slash + 1),
                m_path.data() + m_path.size());
    DecodeEntities(element.value);
    element.body.clear();
    RecycleAttributes(element);
    m_path.erase(slash == std::wstring::npos ? 0 : slash);
}

bool XMLParser::ParseXml(XmlElement& element)
{
    if (m_endPending) {
        TakePendingEnd(element);
        return true;
    }
    CallState& state = m_state;
    for (;;) {
        element.type = XmlElement::None;
        element.path = m_path;
        element.value.clear();
        element.body.clear();
        RecycleAttributes(element);
        state.name.clear();
        state.value.clear();
        state.inQuotes = state.quoteClosed = state.spacePending = state.inAttributes = state.afterEquals = false;
        const Tag tag = TakePlainTag(element);
        if (tag != Tag::NotTaken)
            return tag == Tag::Taken;

        bool finished = false;
        while (!finished) {
            TakeRun(element);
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
                    KeepChar(element, c);
            } else if (state.inQuotes) {
                KeepChar(element, c);
            } else if (c == L'<') {
                if (element.type == XmlElement::Text) {
                    --m_charPos;  // the '<' begins the next item
                    finished = true;
                } else if (element.type == XmlElement::None) {
                    element.type = XmlElement::Start;
                } else {
                    RecordError(L"Unexpected '<'");
                    return false;
                }
            } else if (c == L'>') {
                if (element.type == XmlElement::Start) {
                    CloseStartTag(element);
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
                if (element.type == XmlElement::Start && element.value.size() == 3 && element.value == L"!--")
                    element.type = XmlElement::Comment;
            } else if (c <= 0x20) {
                RecordError(L"Illegal Character");
                return false;
            } else {
                KeepChar(element, c);
            }
        }

        if (!state.name.empty())
            CompleteAttribute(element);
        DecodeEntities(element.value);
        if (element.type != XmlElement::Comment)
            return true;
    }
}

} // namespace Vorn
