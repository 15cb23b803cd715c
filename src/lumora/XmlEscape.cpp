/*
 * Replaces markup characters in a single pass, so the '&' of an entity just written is not escaped
 * again: "a<b" becomes "a&lt;b".
 */
#include "lumora/XmlEscape.h"

namespace vantr::lumora {

std::string xml_escaped(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
    {
        switch (c)
        {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        default: result += c; break;
        }
    }
    return result;
}

} // namespace vantr::lumora
