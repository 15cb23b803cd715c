/*
 * Asks the reader whether the key exists before reading it, so a key present with an empty value
 * fails no expectation.
 */
#include "lumora/CheckedValue.h"

#include "lumora/XmlAttributesReader.h"

#include "vantr/Expect.h"

namespace vantr {

std::string checked_value(const lumora::XmlAttributesReader& xml_reader, const std::string& key)
{
    if (xml_reader.exists(key))
        return xml_reader.get(key);
    expect_failed(("Not exists value for: " + key).c_str());
    return std::string();
}

} // namespace vantr
