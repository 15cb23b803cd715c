/*
 * Converts, trims, parses and formats text. Letter case, blanks and digits are decided by
 * character ranges, so the C locale does not affect them, and letters outside A to Z keep their
 * case. The parsers set the value to 0 first and leave it there when they return false.
 */
#include "framework/app/util/StringUtils.h"

#include "platform/system/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace Vorn {

namespace {

template <typename Char>
bool ParseIntText(std::basic_string_view<Char> text, int& value)
{
    value = 0;
    if (text.empty())
        return false;
    bool negative = false;
    size_t i = 0;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    uint32_t result = 0;
    uint32_t radix = 10;
    for (; i < text.size(); ++i) {
        const Char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (radix == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (radix == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit >= 0) {
            // Unsigned arithmetic wraps instead of overflowing, so "4294967295" yields -1.
            result = result * radix + static_cast<uint32_t>(digit);
        } else if (radix == 10 && (c == 'x' || c == 'X') && i == 1 && result == 0) {
            // In "0x1F" the 0 is read as a decimal digit, the x at index 1 switches the radix, and
            // 1 and F then give 31. "1x5" is refused because the result is already 1.
            radix = 16;
        } else {
            return false;
        }
    }
    if (negative)
        result = 0u - result;
    value = static_cast<int>(result);
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::wstring ToUpperW(std::wstring_view text)
{
    std::wstring out(text);
    for (wchar_t& c : out)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

std::string ToLowerA(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::wstring WidenString(std::string_view narrow)
{
    return platform::ansi_to_wide(narrow);
}

std::string NarrowString(std::wstring_view wide)
{
    return platform::wide_to_ansi(wide);
}

std::wstring WidenString(std::wstring_view wide)
{
    return std::wstring(wide);
}

std::string TrimWhitespace(std::string_view text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    // base() points just past the last non-blank character. For text of blanks alone the two ends
    // cross, and the comparison below yields the empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool ParseInt(std::string_view text, int& value)
{
    return ParseIntText(text, value);
}

bool ParseIntW(std::wstring_view text, int& value)
{
    return ParseIntText(text, value);
}

bool ParseDoubleW(std::wstring_view text, double& value)
{
    value = 0;
    if (text.empty())
        return false;
    size_t i = 0;
    const bool negative = text[0] == L'-';
    if (negative)
        i = 1;
    double result = 0;
    for (; i < text.size() && text[i] != L'.'; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        result = result * 10 + (text[i] - L'0');
    }
    double weight = 0.1;
    // The increment steps over the point; without one, the index is already at the end and the
    // loop does not run. In "12.34" the digits add 3 x 0.1 and 4 x 0.01.
    for (++i; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        result += (text[i] - L'0') * weight;
        weight /= 10;
    }
    value = negative ? -result : result;
    return true;
}

std::wstring GroupThousandsW(int value)
{
    if (value < 0)
        return std::wstring();
    const std::wstring digits = std::to_wstring(value);
    std::wstring out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets them before
        // indexes 1 and 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += L',';
        out += digits[i];
    }
    return out;
}

std::string FormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatStringV(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatStringV(const char* format, va_list arguments)
{
    va_list measure;
    // Measuring consumes an argument list, so it works on a copy and the original remains for the
    // real formatting.
    va_copy(measure, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Negative means a formatting error and 0 an empty result; both give empty text.
    if (needed <= 0)
        return std::string();
    // The formatter needs room for its terminator; the string's own serves.
    std::string text(std::min(static_cast<size_t>(needed), kMaxFormattedLength), '\0');
    // Text longer than kMaxFormattedLength is cut to that length.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

} // namespace Vorn
