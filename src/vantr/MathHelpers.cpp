#include "vantr/MathHelpers.h"

#include "platform/system/Rand.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vantr::math {

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view skip_spaces(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i]))
        ++i;
    return text.substr(i);
}

// Leading white space, an optional sign, then decimal digits; 0 when there
// are none. Out-of-range values saturate rather than wrap.
int parse_int_prefix(std::string_view text)
{
    text = skip_spaces(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return 0;
    }
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return ec == std::errc{} ? value : 0;
}

float parse_float_prefix(std::string_view text)
{
    text = skip_spaces(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return 0.0f;
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{})
        return 0.0f;
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// The text after the first ";", empty when there is none.
std::string_view after_separator(std::string_view text)
{
    const auto pos = text.find(';');
    return pos == std::string_view::npos ? std::string_view{} : text.substr(pos + 1);
}

} // namespace

bool intersect_lines(const Line& a, const Line& b, Point2<float>& out)
{
    const float denominator = b.direction.y * a.direction.x - a.direction.y * b.direction.x;
    if (std::fabs(denominator) < 1e-6f)
        return false;
    const float t = (a.direction.x * (a.origin.y - b.origin.y) - a.direction.y * (a.origin.x - b.origin.x)) / denominator;
    out = b.origin + b.direction * t;
    return true;
}

float wrap_to_range(float value, float low, float high)
{
    const float period = high - low;
    // Stepping by whole periods would never end for these.
    if (!std::isfinite(value) || !std::isfinite(period) || !(period > 0.0f))
        return low;
    // Far-off values are brought near first: once value is large enough,
    // adding the period no longer changes it.
    if (std::fabs(value - low) > period * 1024.0f)
        value = low + std::fmod(value - low, period);
    while (value < low)
    {
        const float next = value + period;
        if (next == value)
            return low;  // the period is below the precision of value
        value = next;
    }
    while (value >= high)
    {
        const float next = value - period;
        if (next == value)
            return low;
        value = next;
    }
    return value;
}

float random_unit()
{
    return static_cast<float>(platform::rand()) / 32767.0f;
}

float random_range(float a, float b)
{
    return a + random_unit() * (b - a);
}

Point2<int> point2i_from_str(std::string_view text)
{
    return {parse_int_prefix(text), parse_int_prefix(after_separator(text))};
}

Point2<float> point2f_from_str(std::string_view text)
{
    return {parse_float_prefix(text), parse_float_prefix(after_separator(text))};
}

} // namespace vantr::math
