/*
 * Flattens an XML file into a map from attribute path to text, which the getters then search.
 * load() has to run first; until then each look-up finds nothing and gives its default. Conversion
 * happens at each typed read, not while loading, so a malformed number shows only when it is asked
 * for.
 */
#include "lumora/XmlAttributesReader.h"

#include "lumora/ConfigAttribute.h"
#include "lumora/RunningNumber.h"

#include "framework/app/xml/XMLParser.h"
#include "vantr/TextConversion.h"

#include <string>

namespace vantr::lumora {

bool XmlAttributesReader::load(const std::string& file_name)
{
    // Reset before opening, so a failed load leaves an empty table and not the previous file's
    // entries.
    m_attributes.clear();
    m_loaded = false;
    m_parse_error.clear();
    Vorn::XMLParser parser;
    if (!parser.OpenFile(file_name))
        return false;
    std::map<std::string, int> running_numbers;
    Vorn::XmlElement element;
    while (parser.ParseXml(element))
    {
        // Skipped before the numbering below, so an element without attributes uses up no running
        // number.
        if (element.type != Vorn::XmlElement::Start || element.attributes.empty())
            continue;
        std::string path = wide_to_ansi(element.path) + "/" + wide_to_ansi(element.value);
        append_running_number(path, running_numbers);
        path += "/@";
        // Cuts up to the first '/': "settings/game/@" becomes "game/@", while the root's own
        // "/settings/@" loses only its leading slash.
        path.erase(0, path.find('/') + 1);
        for (const auto& [name, value] : element.attributes)
            m_attributes[path + wide_to_ansi(name)] = wide_to_ansi(value);
    }
    // Load still returns true after a parse error, so callers that need the complete file must
    // check parse_error() too.
    if (parser.Failed())
        m_parse_error = wide_to_ansi(parser.ErrorText()) + " (line " + std::to_string(parser.LineNumber()) + ")";
    m_loaded = true;
    return true;
}

bool XmlAttributesReader::exists(const char* key) const
{
    return m_attributes.find(key) != m_attributes.end();
}

bool XmlAttributesReader::exists(const std::string& key) const
{
    return m_attributes.find(key) != m_attributes.end();
}

std::string XmlAttributesReader::get(const std::string& key) const
{
    return get_or(key, std::string());
}

std::string XmlAttributesReader::get_or(const std::string& key, const std::string& default_value) const
{
    const auto it = m_attributes.find(key);
    return it == m_attributes.end() ? default_value : it->second;
}

// Only a present text is converted; the default is returned untouched.
template <class T>
T XmlAttributesReader::get_as(const std::string& key, T default_value) const
{
    const auto it = m_attributes.find(key);
    return it == m_attributes.end() ? default_value : static_cast<T>(ConfigAttribute(it->second));
}

bool XmlAttributesReader::get_bool(const std::string& key, bool default_value) const
{
    return get_as(key, default_value);
}

int XmlAttributesReader::get_int(const std::string& key, int default_value) const
{
    return get_as(key, default_value);
}

unsigned int XmlAttributesReader::get_uint(const std::string& key, unsigned int default_value) const
{
    return get_as(key, default_value);
}

float XmlAttributesReader::get_float(const std::string& key, float default_value) const
{
    return get_as(key, default_value);
}

} // namespace vantr::lumora
