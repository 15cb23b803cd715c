/*
 * Reads typed settings from XML attributes by key and turns integers into text. Numeric reads pass
 * 0 as the fallback, and points are parsed as floats and then cut to integers.
 */
#include "lumora/SettingValues.h"

#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace vantr::lumora {

std::string setting_str(const XmlAttributesReader& map, const std::string& key)
{
    return map.get(key);
}

unsigned int setting_uint(const XmlAttributesReader& map, const std::string& key)
{
    return map.get_uint(key, 0);
}

int setting_int(const XmlAttributesReader& map, const std::string& key)
{
    return map.get_int(key, 0);
}

float setting_float(const XmlAttributesReader& map, const std::string& key)
{
    return map.get_float(key, 0);
}

namespace {

// A float outside the int range has no int to convert to.
int truncated(float value)
{
    // Comparisons with NaN are false, so it would otherwise slip past both limits and reach the
    // cast.
    if (std::isnan(value))
        return 0;
    // This is 2 to the power of 31, which a float holds exactly, unlike the largest int,
    // 2147483647.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit)
        return std::numeric_limits<int>::max();
    if (value <= -kLimit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

math::Point2<int> setting_point_truncated(const XmlAttributesReader& map, const std::string& key)
{
    const math::Point2<float> p = math::point2f_from_str(setting_str(map, key));
    // Fractions are cut toward zero: 3.9 gives 3 and -3.9 gives -3.
    return {truncated(p.x), truncated(p.y)};
}

} // namespace vantr::lumora

namespace vantr {

std::string int_to_str(int value)
{
    std::ostringstream text;
    // Under another global locale 1234567 could come out with digit grouping, such as 1,234,567.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

} // namespace vantr
