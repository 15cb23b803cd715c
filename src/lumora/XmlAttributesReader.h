#pragma once

#include <map>
#include <string>

namespace vantr::lumora {

// An XML data file read as one flat table: every attribute of every element
// is an entry under its element's path without the root element, "/@" and
// the attribute's name ("game/@lives"); the root element's own attributes
// keep its name ("settings/@version"). Elements whose name ends in "." may
// repeat: each gets a five-digit running number per path ("item.00001").
// Keys and values are narrow text in the ANSI code page; lookups are exact.
class XmlAttributesReader
{
public:
    XmlAttributesReader() = default;

    // Replaces the table by the file's; false when the file cannot be opened.
    // A parse error keeps what came before it.
    bool load(const std::string& file_name);
    bool loaded() const noexcept { return m_loaded; }
    // The parser's message when the last load stopped at an error (with
    // its line); empty otherwise.
    const std::string& parse_error() const noexcept { return m_parse_error; }

    bool exists(const char* key) const;
    bool exists(const std::string& key) const;
    // The value, or an empty text when the key is absent.
    std::string get(const std::string& key) const;
    std::string get_or(const std::string& key, const std::string& default_value) const;
    // The default when the key is absent, else the converted text (a text
    // that does not convert is a hard failure).
    bool get_bool(const std::string& key, bool default_value) const;
    int get_int(const std::string& key, int default_value = 0) const;
    unsigned int get_uint(const std::string& key, unsigned int default_value = 0) const;
    float get_float(const std::string& key, float default_value = 0) const;

    const std::map<std::string, std::string>& attributes() const noexcept { return m_attributes; }

private:
    template <class T>
    T get_as(const std::string& key, T default_value) const;

    std::map<std::string, std::string> m_attributes;
    bool m_loaded = false;
    std::string m_parse_error;
};

} // namespace vantr::lumora
