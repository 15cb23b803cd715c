/*
 * Keeps a value as text and converts it only when asked, so assigning a number and reading it back
 * both go through the text. The reading conversions either return a complete value or throw.
 */
#include "lumora/ConfigAttribute.h"

#include "vantr/Throw.h"

#include "platform/system/NumberText.h"

namespace vantr::lumora {

ConfigAttribute::operator int() const
{
    int value = 0;
    if (!platform::parse_int(m_text, value))
        VANTR_THROW_DOMAIN_ERROR("Cannot convert value to Int");
    return value;
}

ConfigAttribute::operator unsigned int() const
{
    unsigned int value = 0;
    if (!platform::parse_unsigned(m_text, value))
        VANTR_THROW_DOMAIN_ERROR("Cannot convert value to UInt");
    return value;
}

ConfigAttribute::operator float() const
{
    float value = 0;
    if (!platform::parse_float(m_text, value))
        VANTR_THROW_DOMAIN_ERROR("Cannot convert value to float");
    return value;
}

ConfigAttribute::operator bool() const
{
    // The comparison is exact, so "True" or " 1" ends in the throw below, as an empty text does.
    if (m_text == "true" || m_text == "1")
        return true;
    if (m_text == "false" || m_text == "0")
        return false;
    VANTR_THROW_DOMAIN_ERROR("Cannot convert value to bool");
}

ConfigAttribute& ConfigAttribute::operator=(int value)
{
    m_text = platform::format_int(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(unsigned int value)
{
    m_text = platform::format_unsigned(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(float value)
{
    m_text = platform::format_float(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(bool value)
{
    // Of the two spellings that the bool conversion reads, this writes the words;
    // ConfigDocument::set_value() writes the digits into an entry that already exists.
    m_text = value ? "true" : "false";
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(const std::string& text)
{
    m_text = text;
    return *this;
}

} // namespace vantr::lumora
