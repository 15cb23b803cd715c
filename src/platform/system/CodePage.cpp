/*
 * Converts text between windows-1251 bytes, UTF-8, UTF-16 and wide strings that hold one code
 * point per element. The table of the code page's high half is the single source: a copy sorted by
 * character serves the way back, and ready-made UTF-8 forms serve bytes to UTF-8, both built at
 * compile time. Bad input doesn't stop a conversion: malformed UTF-8 becomes U+FFFD, and a
 * character without a byte becomes '?', which the optional lossy flag reports.
 */
#include "platform/system/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

namespace {

// Has no byte in the code page, so on the way to ANSI it ends as '?' and counts as lossy.
constexpr char32_t kReplacement = 0xFFFD;

// windows-1251, bytes 0x80..0xFF. 0x98 has no character in the code page;
// it maps to U+0098 so that every byte survives a trip through wide text.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

struct ReverseEntry {
    char16_t code;
    unsigned char byte;
};

// The high half sorted by character, for the way back.
constexpr std::array<ReverseEntry, 128> make_reverse()
{
    std::array<ReverseEntry, 128> r{};
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    // char_to_byte searches this table by halves, so it must be in ascending order of code.
    std::sort(r.begin(), r.end(), [](ReverseEntry a, ReverseEntry b) { return a.code < b.code; });
    return r;
}
constexpr auto kReverse = make_reverse();

// Each byte of the code page as UTF-8: up to three bytes and their count.
struct Utf8Form {
    // Not terminated: only the first `size` bytes count, and byte 0 is itself a one-byte form.
    std::array<char, 3> bytes;
    unsigned char size;
};

// Takes characters below 0x10000 only and doesn't check for surrogates; append_utf8 filters both
// first. U+0410 gives D0 90, U+20AC gives E2 82 AC.
constexpr Utf8Form encode_utf8_bmp(char32_t c)
{
    if (c < 0x80)
        return {{static_cast<char>(c), 0, 0}, 1};
    if (c < 0x800)
        return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
}

constexpr std::array<Utf8Form, 256> make_utf8_forms()
{
    std::array<Utf8Form, 256> forms{};
    for (std::size_t b = 0; b < forms.size(); ++b)
        forms[b] = encode_utf8_bmp(b < 0x80 ? static_cast<char32_t>(b) : kHighHalf[b - 0x80]);
    return forms;
}
constexpr auto kUtf8Forms = make_utf8_forms();

char32_t byte_to_char(char c)
{
    // Plain char may be signed, and a negative value would index outside the table.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 ? b : kHighHalf[b - 0x80];
}

// Sets `lossy` on a failure but never clears it, so one flag can gather the result of a whole
// string.
char char_to_byte(char32_t c, bool& lossy)
{
    if (c < 0x80)
        return static_cast<char>(c);
    // These 64 characters lie in the same order as bytes C0 to FF, so an offset replaces the
    // search: U+042F gives DF.
    if (c >= 0x0410 && c <= 0x044F) // the Cyrillic alphabet, most of the game's text
        return static_cast<char>(c - 0x0410 + 0xC0);
    const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), c,
                                     [](ReverseEntry e, char32_t v) { return e.code < v; });
    // lower_bound stops at the first code not below c, which need not be c itself. U+20AC is found
    // and gives 88.
    if (it != kReverse.end() && it->code == c)
        return static_cast<char>(it->byte);
    lossy = true;
    return '?';
}

// wchar_t is signed on this platform; anything outside Unicode is malformed.
char32_t to_code_point(wchar_t w)
{
    return (w < 0 || w > 0x10FFFF) ? kReplacement : static_cast<char32_t>(w);
}

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

void append_utf8(std::string& out, char32_t c)
{
    // Surrogates have no valid UTF-8 form, so a lone one kept by utf16_to_wide comes out here as
    // U+FFFD.
    if (is_surrogate(c) || c > 0x10FFFF)
        c = kReplacement;
    if (c < 0x10000) {
        const Utf8Form f = encode_utf8_bmp(c);
        out.append(f.bytes.data(), f.size);
        return;
    }
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// Decodes one character at text[pos] and moves pos past it. A malformed
// sequence gives U+FFFD and skips only its longest valid prefix, so the
// byte that broke it starts the next character.
char32_t decode_utf8(std::string_view text, std::size_t& pos)
{
    // The caller must make sure pos is inside the text. The lead byte is consumed whatever
    // follows, so the callers' loops always advance.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF
    } else {
        // A stray continuation byte, C0, C1, or a lead above F4.
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size())
            return kReplacement;
        const auto b = static_cast<unsigned char>(text[pos]);
        // The offending byte isn't consumed: E2 82 41 gives U+FFFD, then 'A'.
        if (b < low || b > high)
            return kReplacement;
        // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
        low = 0x80;
        high = 0xBF;
        // Each continuation byte adds six bits: D0 90 starts as 0x10 and becomes 0x410.
        c = (c << 6) | (b & 0x3F);
        ++pos;
    }
    return c;
}

} // namespace

wchar_t ansi_char_to_wide(char c)
{
    return static_cast<wchar_t>(byte_to_char(c));
}

char wide_char_to_ansi(wchar_t c, bool* lossy)
{
    bool lost = false;
    const char b = char_to_byte(to_code_point(c), lost);
    // Written on success too, so the caller needn't initialise it; null means the caller doesn't
    // care.
    if (lossy)
        *lossy = lost;
    return b;
}

std::wstring ansi_to_wide(std::string_view ansi)
{
    std::wstring out(ansi.size(), L'\0');
    std::transform(ansi.begin(), ansi.end(), out.begin(), ansi_char_to_wide);
    return out;
}

std::string wide_to_ansi(std::wstring_view wide, bool* lossy)
{
    bool lost = false;
    // One byte per element, so positions in the result match those in the input.
    std::string out(wide.size(), '\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        out[i] = char_to_byte(to_code_point(wide[i]), lost);
    if (lossy)
        *lossy = lost;
    return out;
}

std::string ansi_to_utf8(std::string_view ansi)
{
    // Measured first so that the result is allocated once at its exact size.
    std::size_t size = 0;
    for (char c : ansi)
        size += kUtf8Forms[static_cast<unsigned char>(c)].size;
    std::string out;
    out.reserve(size);
    for (char c : ansi) {
        const Utf8Form& f = kUtf8Forms[static_cast<unsigned char>(c)];
        out.append(f.bytes.data(), f.size);
    }
    return out;
}

std::string utf8_to_ansi(std::string_view utf8, bool* lossy)
{
    bool lost = false;
    std::string out;
    // Enough for any input: each decoded character takes at least one byte and yields exactly one.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        out += char_to_byte(decode_utf8(utf8, pos), lost);
    if (lossy)
        *lossy = lost;
    return out;
}

std::string wide_to_utf8(std::wstring_view wide)
{
    std::string out;
    // An estimate that fits Cyrillic at two bytes each; longer forms just make the string grow.
    out.reserve(wide.size() * 2);
    for (wchar_t w : wide)
        append_utf8(out, to_code_point(w));
    return out;
}

std::wstring utf8_to_wide(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        out += static_cast<wchar_t>(decode_utf8(utf8, pos));
    return out;
}

std::u16string wide_to_utf16(std::wstring_view wide)
{
    std::u16string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
        const char32_t c = to_code_point(w);
        // Surrogate values also pass here unchanged, so lone ones survive a trip through wide
        // text.
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // The 20 bits above 0x10000 are split in two tens: U+1F600 leaves 0xF600, giving D83D
            // and DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::wstring utf16_to_wide(std::u16string_view units)
{
    std::wstring out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // The length test comes before units[i + 1] is read, so a high surrogate at the very end
        // counts as lone.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, or U+1F600; the extra increment then skips
            // the low half.
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out += static_cast<wchar_t>(u); // a lone surrogate is kept as it was stored
        }
    }
    return out;
}

} // namespace platform
