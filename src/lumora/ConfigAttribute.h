#pragma once

#include <string>

namespace vantr::lumora {

// The text of a configuration, skin or data value with its conversions to
// and from typed values. A text that does not convert is a hard failure
// (a reported std::domain_error): numbers must be the whole text in the
// classic notation, booleans "true", "1", "false" or "0" exactly.
class ConfigAttribute
{
public:
    ConfigAttribute() = default;
    explicit ConfigAttribute(std::string text) : m_text(std::move(text)) {}

    explicit operator int() const;
    explicit operator unsigned int() const;
    explicit operator float() const;
    explicit operator bool() const;

    // Numbers as plain decimals, floats with nine significant digits, so that
    // every value reads back as itself.
    ConfigAttribute& operator=(int value);
    ConfigAttribute& operator=(unsigned int value);
    ConfigAttribute& operator=(float value);
    ConfigAttribute& operator=(bool value);
    ConfigAttribute& operator=(const std::string& text);
    // A literal is text, never the bool it would otherwise convert to.
    ConfigAttribute& operator=(const char* text) { return *this = std::string(text); }

    const std::string& text() const noexcept { return m_text; }

    friend bool operator==(const ConfigAttribute&, const ConfigAttribute&) = default;

private:
    std::string m_text;
};

} // namespace vantr::lumora
