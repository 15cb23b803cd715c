/*
 * Converts numbers to and from text with from_chars and to_chars, which ignore the locale. Decimal
 * reads first measure the number with decimal_length, then hand exactly that stretch to
 * convert_decimal; the strict functions demand that it cover the whole text, the classic ones take
 * it as a prefix. Integers go through from_chars for strict reads and through a clamping loop for
 * classic ones. The templates serve narrow and wide text alike, and wide decimals are copied to
 * narrow characters before conversion.
 */
#include "platform/system/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <system_error>

namespace platform {

namespace {

template <typename C>
bool is_digit(C c)
{
    // Only the ASCII digits count, which is what lets with_narrow cast wide characters without
    // loss.
    return c >= C('0') && c <= C('9');
}

// The C locale's white space.
template <typename C>
bool is_space(C c)
{
    return c == C(' ') || (c >= C('\t') && c <= C('\r'));
}

template <typename C>
std::size_t skip_digits(std::basic_string_view<C> text, std::size_t pos)
{
    while (pos < text.size() && is_digit(text[pos]))
        ++pos;
    return pos;
}

// Length of the decimal number (sign, digits, point, fraction, exponent)
// starting at `pos`, or 0 when there are no digits there.
template <typename C>
std::size_t decimal_length(std::basic_string_view<C> text, std::size_t pos)
{
    const std::size_t start = pos;
    if (pos < text.size() && (text[pos] == C('+') || text[pos] == C('-')))
        ++pos;
    const std::size_t int_end = skip_digits(text, pos);
    std::size_t end = int_end;
    bool digits = int_end > pos;
    if (end < text.size() && text[end] == C('.')) {
        // The point is taken even with no digits after it, so "5." has length 2, while "." alone
        // fails the digits test below.
        const std::size_t frac_end = skip_digits(text, end + 1);
        digits = digits || frac_end > end + 1;
        end = frac_end;
    }
    if (!digits)
        return 0;
    if (end < text.size() && (text[end] == C('e') || text[end] == C('E'))) {
        // The exponent counts only when digits follow it. For "1e+" the length is 1, so
        // atof_classic reads 1 and parse_double refuses the text.
        std::size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == C('+') || text[exp] == C('-')))
            ++exp;
        const std::size_t exp_end = skip_digits(text, exp);
        if (exp_end > exp)
            end = exp_end;
    }
    return end - start;
}

// For a number that does not fit its type (so it is huge or tiny): whether
// its magnitude is at least 1, i.e. whether it overflowed. Decided by the
// decimal exponent of its first non-zero digit.
bool magnitude_at_least_one(std::string_view number)
{
    // With no exponent, npos is cut down to the size, so the mantissa is the whole number and the
    // exponent loop below does not run.
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t lead = mantissa.find_first_of("123456789");
    if (lead == std::string_view::npos)
        return false;
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The power of ten of the first non-zero digit: "123.4" gives 3 - 0 - 1 = 2, and "0.005" gives
    // -(4 - 1) = -3.
    long long scale = lead < point ? static_cast<long long>(point - lead - 1)
                                   : -static_cast<long long>(lead - point);
    constexpr long long kLimit = 1000000000; // far beyond any floating-point range
    long long exponent = 0;
    bool negative = false;
    std::size_t pos = e + 1;
    if (pos < number.size() && (number[pos] == '+' || number[pos] == '-'))
        negative = number[pos++] == '-';
    // Stopping at kLimit keeps a very long exponent from overflowing the long long; the sign of
    // the sum is already settled by then, unless the mantissa has about as many digits.
    for (; pos < number.size() && exponent < kLimit; ++pos)
        exponent = exponent * 10 + (number[pos] - '0');
    // "1e400" gives 0 + 400, an overflow; "0.001e-400" gives -3 - 400, an underflow.
    return scale + (negative ? -exponent : exponent) >= 0;
}

// Converts a number already checked by decimal_length. Out-of-range results
// come back as infinity (overflow) or a signed zero (underflow).
template <typename T>
T convert_decimal(std::string_view number, bool& overflow)
{
    // The text must not be empty, which a non-zero decimal_length guarantees.
    const bool negative = number.front() == '-';
    // from_chars accepts no '+', so the sign is taken off here and put back at the end. Negating
    // afterwards also turns an underflowed zero into -0.0.
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    T value{};
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    overflow = false;
    // from_chars reports overflow and underflow with the same error and leaves value untouched, so
    // the text itself has to decide between infinity and zero.
    if (result.ec == std::errc::result_out_of_range) {
        overflow = magnitude_at_least_one(number);
        value = overflow ? std::numeric_limits<T>::infinity() : T(0);
    }
    return negative ? -value : value;
}

template <typename T>
bool parse_decimal(std::string_view text, T& out)
{
    // This check also keeps out "inf" and "nan", which from_chars would accept.
    if (text.empty() || decimal_length(text, 0) != text.size())
        return false;
    bool overflow = false;
    const T value = convert_decimal<T>(text, overflow);
    if (overflow)
        return false;
    out = value;
    return true;
}

// Copies a number of a wide text into narrow characters (it is pure ASCII).
template <typename C, typename F>
auto with_narrow(std::basic_string_view<C> text, std::size_t pos, std::size_t length, F use)
{
    // Narrow text is used in place. The wide branch passes a view of a local string, so use must
    // not keep the view after it returns.
    if constexpr (sizeof(C) == 1) {
        return use(std::string_view(text.data() + pos, length));
    } else {
        std::string narrow(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            narrow[i] = static_cast<char>(text[pos + i]);
        return use(std::string_view(narrow));
    }
}

template <typename C>
std::size_t skip_space(std::basic_string_view<C> text)
{
    std::size_t pos = 0;
    while (pos < text.size() && is_space(text[pos]))
        ++pos;
    return pos;
}

template <typename C>
int leading_int(std::basic_string_view<C> text)
{
    std::size_t pos = skip_space(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == C('+') || text[pos] == C('-')))
        negative = text[pos++] == C('-');
    // Accumulate towards the sign so that INT_MIN itself fits.
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long value = 0;
    for (; pos < text.size() && is_digit(text[pos]); ++pos) {
        value = value * 10 + (text[pos] - C('0'));
        // Clamping at 2147483648, one past INT_MAX, keeps the next multiplication small and still
        // tells the two limits apart: "-99999999999" ends as INT_MIN, and the same digits without
        // the sign as INT_MAX.
        if (value > kMax + 1) {
            value = kMax + 1;
            break;
        }
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(value > kMax ? kMax : value);
}

template <typename C>
double leading_double(std::basic_string_view<C> text)
{
    const std::size_t pos = skip_space(text);
    const std::size_t length = decimal_length(text, pos);
    if (length == 0)
        return 0.0;
    return with_narrow(text, pos, length, [](std::string_view number) {
        bool overflow = false;
        // The overflow flag is dropped on purpose here: the infinity already in the result is the
        // answer.
        return convert_decimal<double>(number, overflow);
    });
}

template <typename T>
std::string format_integer(T value)
{
    // A 32-bit value needs at most 11 characters ("-2147483648"), so to_chars cannot run out of
    // room and its error code is not checked.
    std::array<char, 16> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

template <typename T>
std::string format_general(T value, int digits)
{
    // Enough for 17 digits with a sign, a point and an exponent such as "e-308", or for the
    // leading zeros of a small value in fixed form.
    std::array<char, 40> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, digits);
    return std::string(buffer.data(), result.ptr);
}

template <typename T>
bool parse_integer(std::string_view text, T& out)
{
    // from_chars takes a '-' (for signed types only) but no '+'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its '+' and then be read as -5.
        if (!text.empty() && text.front() == '-')
            return false;
    }
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, so "12x" fails although from_chars reads 12
    // from it.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size())
        return false;
    out = value;
    return true;
}

} // namespace

bool parse_int(std::string_view text, int& out)
{
    return parse_integer(text, out);
}

bool parse_unsigned(std::string_view text, unsigned int& out)
{
    return parse_integer(text, out);
}

bool parse_float(std::string_view text, float& out)
{
    return parse_decimal(text, out);
}

bool parse_double(std::string_view text, double& out)
{
    return parse_decimal(text, out);
}

int atoi_classic(std::string_view text)
{
    return leading_int(text);
}

int atoi_classic(std::wstring_view text)
{
    return leading_int(text);
}

double atof_classic(std::string_view text)
{
    return leading_double(text);
}

double atof_classic(std::wstring_view text)
{
    return leading_double(text);
}

std::string format_int(int value)
{
    return format_integer(value);
}

std::string format_unsigned(unsigned int value)
{
    return format_integer(value);
}

std::string format_float(float value)
{
    return format_general(value, 9);
}

std::string format_double(double value)
{
    return format_general(value, 17);
}

} // namespace platform
