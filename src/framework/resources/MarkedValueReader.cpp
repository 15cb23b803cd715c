/*
 * Turns the source text behind a marker's parenthesis into a constant by handing the same text to
 * three readers in turn, each of which answers nothing when its form does not fit. The integer
 * reader must precede the double reader, since 12) fits both and would otherwise leave the integer
 * field at 0. The readers share no state; ReadMarkedValue alone writes the record.
 */
#include "framework/resources/MarkedValueReader.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace Vorn {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Needs the opening quote as the very first character, with no blanks skipped. A text that ends
// before the closing quote, or an escape outside the four handled, yields nothing rather than a
// partial value.
std::optional<std::string> ReadText(std::string_view text)
{
    if (text.empty() || text[0] != '"')
        return std::nullopt;
    std::string value;
    for (size_t i = 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"')
            return value; // what follows is not checked
        if (c != '\\')
        {
            value += c;
            continue;
        }
        // Steps onto the escaped character, so that an escaped quote is not taken for the end of
        // the literal.
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i])
        {
        case '"': value += '"'; break;
        case '\\': value += '\\'; break;
        case 'n': value += '\n'; break;
        case 't': value += '\t'; break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<int> ReadInteger(std::string_view text, const std::map<std::string, int>& names)
{
    if (!text.empty() && (IsLetter(text[0]) || text[0] == '_'))
    {
        size_t end = 0;
        while (end < text.size() && (IsLetter(text[end]) || IsDigit(text[end]) || text[end] == '_'))
            ++end;
        // An unknown name falls through to the digit loop, which stops at its first character and
        // so yields nothing.
        const auto found = names.find(std::string(text.substr(0, end)));
        if (found != names.end())
            return found->second;
    }
    size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++pos;
    const size_t digitsStart = pos;
    // Accumulated with wrap-around, as 32-bit arithmetic does, without
    // overflowing a signed type.
    uint32_t value = 0;
    bool hex = false;
    for (; pos < text.size(); ++pos)
    {
        const char c = text[pos];
        // The x counts only directly after a leading 0: in 0x1F) it switches to hexadecimal and
        // the result is 31, while 10x) stops at the x and is refused.
        if (!hex && pos == digitsStart + 1 && value == 0 && (c == 'x' || c == 'X'))
        {
            hex = true;
            continue;
        }
        const int digit = hex ? HexDigit(c) : (IsDigit(c) ? c - '0' : -1);
        if (digit < 0)
            break;
        value = value * (hex ? 16u : 10u) + static_cast<uint32_t>(digit);
    }
    // In hexadecimal the 0x itself takes two positions, so 0x) has no digits and is refused.
    const bool hasDigits = pos > digitsStart + (hex ? 2 : 0);
    if (!hasDigits || pos >= text.size() || text[pos] != ')')
        return std::nullopt;
    // Negating in unsigned arithmetic keeps the wrap-around defined: 4294967295) gives -1, as -1)
    // does.
    return static_cast<int>(negative ? 0u - value : value);
}

std::optional<double> ReadDouble(std::string_view text)
{
    size_t pos = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digits = false;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        digits = true;
    if (pos < text.size() && text[pos] == '.')
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos)
            digits = true;
    // The number ends before an f suffix, because from_chars must consume exactly this range: for
    // 1.5f) it gets 1.5.
    const size_t end = pos;
    if (pos < text.size() && text[pos] == 'f')
        ++pos;
    if (!digits || pos >= text.size() || text[pos] != ')')
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
    // A value out of range for a double is refused here too.
    if (result.ec != std::errc() || result.ptr != text.data() + end)
        return std::nullopt;
    return value;
}

} // namespace

bool ReadMarkedValue(std::string_view text, const std::map<std::string, int>& names, MarkedConstant& out)
{
    // Cleared first, so a reused record keeps nothing of its former value, even when no reader
    // succeeds.
    out.mInt = 0;
    out.mDouble = 0;
    out.mText.clear();
    if (auto value = ReadText(text))
    {
        out.mText = std::move(*value);
        return true;
    }
    if (auto value = ReadInteger(text, names))
    {
        out.mInt = *value;
        out.mDouble = *value;
        return true;
    }
    if (auto value = ReadDouble(text))
    {
        out.mDouble = *value;
        return true;
    }
    return false;
}

} // namespace Vorn
