#include "vantr/MathHelpers.h"

#include "platform/system/NumberText.h"
#include "platform/system/Rand.h"

#include <cmath>
#include <limits>

namespace vantr::math {

namespace {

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

float leading_float(std::string_view text)
{
    const double value = platform::atof_classic(text);
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

Point2<int> point2i_from_str(std::string_view text)
{
    return {platform::atoi_classic(text), platform::atoi_classic(after_separator(text))};
}

Point2<float> point2f_from_str(std::string_view text)
{
    return {leading_float(text), leading_float(after_separator(text))};
}

} // namespace vantr::math
