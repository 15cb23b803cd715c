/*
 * Looks up one key of an XML file on demand; once the file has loaded, even a missing key is
 * final.
 */
#include "StartupValue.h"

#include "lumora/XmlAttributesReader.h"

#include <utility>

StartupValue::StartupValue(std::string file, std::string key) : m_file(std::move(file)), m_key(std::move(key))
{
}

const std::string& StartupValue::value()
{
    if (!m_read) {
        vantr::lumora::XmlAttributesReader reader;
        m_read = reader.load(m_file);
        m_value = reader.get(m_key);
    }
    return m_value;
}
