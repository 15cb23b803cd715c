/*
 * Looks up single settings by key in an attribute map, passing 0 as the fallback for numbers, and
 * turns integers into text.
 */
#include "vantr/lumora/SettingValues.h"

#include "vantr/lumora/XmlAttributesReader.h"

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

} // namespace vantr::lumora

namespace vantr {

std::string int_to_str(int value)
{
    std::ostringstream text;
    // The classic locale has no digit grouping, so 1234567 stays "1234567" whatever the global
    // locale is.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

} // namespace vantr
