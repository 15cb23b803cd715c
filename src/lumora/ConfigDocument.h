#pragma once

#include "lumora/ConfigAttribute.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vantr::lumora {

class BasicConfigValue;

// A configuration document: sections of attributes, read from and written to
// a small XML file. A key names one attribute of one section: the section,
// "/@" and the attribute ("screen/@lx"); a section read from nested elements
// is their path ("screen/inner"). Values register with their document while
// statics are constructed and are loaded later in one pass. Texts are narrow
// text in the ANSI code page.
class ConfigDocument
{
public:
    using Entry = std::pair<std::string, ConfigAttribute>;
    using Section = std::vector<Entry>;

    ConfigDocument() = default;
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    // Replaces the sections by the file's attributes; false (and no sections)
    // when the file cannot be opened. A parse error keeps what came before it
    // and is told by fault(). The file is named in the messages about its
    // values.
    bool load(const std::string& file_name);
    // What stopped the last load before the end of its file; empty when the
    // file was read in full.
    const std::string& fault() const noexcept { return m_fault; }
    // Whether a value loaded since the last load found a text of the wrong
    // type and took its default in its place.
    bool values_reset() const noexcept { return m_values_reset; }
    // Writes a temporary file and renames it over the old one, so a failed
    // save (answered false) leaves the previous file whole.
    bool save(const std::string& file_name) const;

    void add_value(BasicConfigValue* value);
    void remove_value(BasicConfigValue* value);
    // Loads every registered value in registration order; true when any of
    // them inserted its default.
    bool load_values();

    bool exists(const std::string& key) const;
    // The key's entry, or null when the document lacks it.
    ConfigAttribute* find(const std::string& key);
    const ConfigAttribute* find(const std::string& key) const;
    // Appends the key's entry without looking for an existing one.
    void set(const std::string& key, const std::string& text);

    // The fallback when the key is absent, else the converted text.
    bool get_bool(const std::string& key, bool fallback) const;
    int get_int(const std::string& key, int fallback) const;
    unsigned int get_uint(const std::string& key, unsigned int fallback) const;
    float get_float(const std::string& key, float fallback) const;
    std::string get_string(const std::string& key, const std::string& fallback) const;

    // Replaces the text of a present key, else appends it. A present boolean
    // becomes "1" or "0", an added one "true" or "false".
    void set_bool(const std::string& key, bool value);
    void set_int(const std::string& key, int value);
    void set_uint(const std::string& key, unsigned int value);
    void set_float(const std::string& key, float value);
    void set_string(const std::string& key, const std::string& value);

    // One value's load step: inserts the default when the key is absent,
    // then reads the key. A text that does not convert is logged, naming the
    // file and the key, and replaced by the default, so one bad entry does
    // not end every start. True when the document was changed. T is bool,
    // int, unsigned int, float or std::string.
    template <class T>
    bool load_value(const std::string& key, const T& default_value, T& value);

    const std::map<std::string, Section>& sections() const noexcept { return m_sections; }
    bool same_entries(const ConfigDocument& other) const { return m_sections == other.m_sections; }

    // Every entry of `changes` replaces the text of this document's entry
    // of its key, or is appended where this document lacks the key.
    void lay_over(const ConfigDocument& changes);
    // Replaces the sections by the entries of `document` that `base` lacks
    // or holds with another text, in the document's order.
    void take_differences(const ConfigDocument& document, const ConfigDocument& base);

private:
    template <class T>
    T get(const std::string& key, const T& fallback) const;
    template <class T>
    void set_value(const std::string& key, const T& value);

    std::vector<BasicConfigValue*> m_values;
    std::map<std::string, Section> m_sections;
    std::string m_file_name;  // the file last loaded
    std::string m_fault;
    bool m_values_reset = false;
};

// The application document and the user document, created on first use so
// that values constructed during static initialisation can register.
ConfigDocument& app_config();
ConfigDocument& user_config();

} // namespace vantr::lumora
