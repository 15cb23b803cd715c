#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace Vorn {

// Case mapping of the classic locale: only the ASCII letters change, so the
// result does not depend on the locale the process runs in.
std::wstring ToUpperW(std::wstring_view text);
std::string ToLowerA(std::string_view text);

// Narrow text is windows-1251. Widening maps every byte to its character;
// narrowing turns a character without a 1251 form into '?' and keeps the rest.
std::wstring WidenString(std::string_view narrow);
std::string NarrowString(std::wstring_view wide);
// For callers whose source type varies: a wide text is copied as it is.
std::wstring WidenString(std::wstring_view wide);

// Without the leading and trailing blanks (space, \t \n \v \f \r).
std::string TrimWhitespace(std::string_view text);

// Whole-text integers: an optional '-', then decimal digits, or "0x"/"0X"
// and hexadecimal digits; the 'x' counts only as the second character of the
// text. 32-bit arithmetic that wraps. On failure `value` is 0.
bool ParseInt(std::string_view text, int& value);
bool ParseIntW(std::wstring_view text, int& value);
// An optional '-', digits, an optional '.' and more digits; no exponent, no
// '+'. On failure `value` is 0.
bool ParseDoubleW(std::wstring_view text, double& value);

// Decimal digits with a comma before every group of three; "" for a negative value.
std::wstring GroupThousandsW(int value);

// printf-style formatting; a text longer than kMaxFormattedLength characters
// is cut to that length.
constexpr size_t kMaxFormattedLength = 1310720;
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list arguments);

} // namespace Vorn
