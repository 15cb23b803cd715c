#pragma once

#include <string>
#include <string_view>

namespace platform {

// Numbers to and from text in the classic notation ("." as the decimal point,
// no grouping), whatever locale the process runs in.

// Whole-text conversions: the text must be exactly one number, no white space
// before or after. Integers take an optional sign ('+' or '-'; unsigned takes
// '+' only) and decimal digits, and fail when the value is out of range.
// Decimals take an optional sign, digits with an optional point and fraction
// (".5" and "5." included) and an optional exponent; they fail on overflow,
// a value too small for the type reads as zero, and there is no "inf", "nan"
// or hexadecimal form. On failure `out` is left unchanged.
bool parse_int(std::string_view text, int& out);
bool parse_unsigned(std::string_view text, unsigned int& out);
bool parse_float(std::string_view text, float& out);
bool parse_double(std::string_view text, double& out);

// Leading-number reads with the C runtime's atoi/atof rules: white space at
// the start is skipped, then an optional sign and as many characters as form
// a number; the rest is ignored and a text without digits reads as 0.
// An integer beyond the int range gives INT_MAX or INT_MIN; a decimal beyond
// the double range gives plus or minus infinity.
int atoi_classic(std::string_view text);
int atoi_classic(std::wstring_view text);
double atof_classic(std::string_view text);
double atof_classic(std::wstring_view text);

// Plain decimal digits, "-" before a negative number.
std::string format_int(int value);
std::string format_unsigned(unsigned int value);
// General notation with 9 (float) or 17 (double) significant digits, trailing
// zeros and a trailing point dropped, exponent form for very large or small
// values: enough digits to read back the same value (0.01f gives 0.00999999978).
std::string format_float(float value);
std::string format_double(double value);

} // namespace platform
