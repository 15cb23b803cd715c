/*
 * Reads an XML file into sections of attribute texts, gives typed access to them by
 * "section/@attribute" keys, and writes them back as nested elements. Registered values are
 * brought in by load_values(), which belongs after load() and after any lay_over(), since defaults
 * are put in only for keys still missing by then. The same lookup serves reading and writing, and
 * the first entry of a name counts. lay_over() and take_differences() work on texts, without
 * knowing the types.
 */
#include "lumora/ConfigDocument.h"

#include "lumora/BasicConfigValue.h"
#include "lumora/SafeWrite.h"
#include "lumora/XmlEscape.h"

#include "framework/app/xml/XMLParser.h"
#include "vantr/LogChannel.h"
#include "vantr/TextConversion.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vantr::lumora {

namespace {

const LogChannel gLog("LumoraWrapper.Config", LogChannel::kWarning);

// Section and attribute of a key: the attribute follows the last "@", the
// section ends one character before it (the "/" of "section/@attribute").
std::pair<std::string, std::string> split_key(const std::string& key)
{
    // A key without "@" names a section only; its attribute is empty.
    const std::size_t at = key.rfind('@');
    if (at == std::string::npos)
        return {key, std::string()};
    // For "app/@dt" the "@" is at 4, which gives "app" and "dt". For "@dt" it is at 0, where at -
    // 1 would wrap around and take the whole key as the section.
    return {key.substr(0, at == 0 ? 0 : at - 1), key.substr(at + 1)};
}

// Sections nest by their "/"-separated names, so a section read from nested
// elements is written as nested elements again.
struct SectionNode
{
    // Null for an element that only leads to nested ones. It points into the document being saved,
    // so the tree must not outlive that save.
    const ConfigDocument::Section* section = nullptr;
    std::map<std::string, SectionNode> children;
};

// A name the reader gives back as it was written: blanks, quotes, angle
// brackets, entities and the characters with a meaning in a tag would make
// it another name or another document.
bool holdable_name(const std::string& name)
{
    // The ranges are spelled out so that the result does not depend on the locale, and letters
    // outside ASCII are refused.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ':';
    });
}

// Writes one element with its attributes and then its children, one level deeper each time. A
// refused name drops the whole branch, while a refused attribute drops only itself.
void write_node(std::string& out, const std::string& name, const SectionNode& node, int depth,
                const std::string& file_name)
{
    if (!holdable_name(name))
    {
        gLog.entry() << "configuration file '" << file_name << "': element '" << name
                     << "' is no name the file can hold; left out with what it holds" << std::endl;
        return;
    }
    const std::string indent(2 * depth, ' ');
    out += indent + "<" + name;
    bool ends_in_slash = false;
    if (node.section)
    {
        for (const auto& [attribute, value] : *node.section)
        {
            if (holdable_name(attribute))
            {
                out += "\r\n" + indent + "  " + attribute + "=\"" + xml_escaped(value.text()) + "\"";
                // Overwritten by each attribute that is written, so after the loop it tells of the
                // last one in the tag; attributes left out do not touch it.
                ends_in_slash = !value.text().empty() && value.text().back() == '/';
            }
            else
                gLog.entry() << "configuration file '" << file_name << "': attribute '" << attribute << "' of '"
                             << name << "' is no name the file can hold; left out" << std::endl;
        }
    }
    // A blank before "/>" ends the last value: the reader would otherwise
    // decode its entities twice and take a "/" it ends in for the tag's own.
    if (node.children.empty())
    {
        out += " />\r\n";
        return;
    }
    // The reader takes a tag whose last value ends in "/" for one that
    // closes itself: the children then follow in a second element of the
    // name, without attributes, which adds nothing to the section.
    if (ends_in_slash)
        out += " />\r\n" + indent + "<" + name;
    out += ">\r\n";
    for (const auto& [child_name, child] : node.children)
        write_node(out, child_name, child, depth + 1, file_name);
    out += indent + "</" + name + ">\r\n";
}

// Only declared for the general case, so a type without a specialization below cannot be used by
// load_value() unnoticed.
template <class T>
const char* type_name();
template <>
const char* type_name<bool>() { return "bool"; }
template <>
const char* type_name<int>() { return "int"; }
template <>
const char* type_name<unsigned int>() { return "unsigned int"; }
template <>
const char* type_name<float>() { return "float"; }
template <>
const char* type_name<std::string>() { return "string"; }

} // namespace

bool ConfigDocument::load(const std::string& file_name)
{
    // Cleared before the file is opened, so a failed load leaves an empty document and not the
    // previous one's values. The registered values stay registered.
    m_sections.clear();
    m_file_name = file_name;
    m_fault.clear();
    m_values_reset = false;
    Vorn::XMLParser parser;
    if (!parser.OpenFile(file_name))
        return false;
    // The attributes read so far of each section, so that a file of many
    // keys is read in time linear in them.
    std::map<std::string, std::unordered_set<std::string>> read;
    Vorn::XmlElement element;
    while (parser.ParseXml(element))
    {
        // An element without attributes creates no section, and so is not written back unless a
        // nested element needs it.
        if (element.type != Vorn::XmlElement::Start || element.attributes.empty())
            continue;
        // The first name of the joined path is dropped, as save() puts its own root around the
        // sections: "root/app" and "window" join to "root/app/window" and leave "app/window".
        std::string path = wide_to_ansi(element.path) + "/" + wide_to_ansi(element.value);
        path.erase(0, path.find('/') + 1);
        Section& section = m_sections[path];
        std::unordered_set<std::string>& names = read[path];
        for (const auto& [name, value] : element.attributes)
        {
            // A section given twice (a file edited by hand or merged) keeps
            // the first value of a key, the one the game reads, and the file
            // written back holds the key once.
            std::string attribute = wide_to_ansi(name);
            if (!names.insert(attribute).second)
            {
                gLog.entry() << "configuration file '" << file_name << "': key '" << path << "/@" << attribute
                             << "' is given again; its first value is kept" << std::endl;
                continue;
            }
            section.emplace_back(std::move(attribute), ConfigAttribute(wide_to_ansi(value)));
        }
    }
    // A parse error still returns true and keeps what was read before it, so a caller has to look
    // at fault() to tell a partial document from a whole one.
    if (parser.Failed())
        m_fault = wide_to_ansi(parser.ErrorText());
    return true;
}

bool ConfigDocument::save(const std::string& file_name) const
{
    SectionNode root;
    for (const auto& [name, section] : m_sections)
    {
        // An element without a name would write the section as another one.
        if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos)
        {
            gLog.entry() << "configuration file '" << file_name << "': section '" << name
                         << "' has an element without a name; left out" << std::endl;
            continue;
        }
        // Walks down the tree, creating elements on the way. For "app/window" the first pass takes
        // 0 to 3, "app", and the second 4 to 10, "window"; begin is then 11, past the size of 10,
        // and the loop ends.
        SectionNode* node = &root;
        std::size_t begin = 0;
        while (begin <= name.size())
        {
            std::size_t end = name.find('/', begin);
            if (end == std::string::npos)
                end = name.size();
            node = &node->children[name.substr(begin, end - begin)];
            begin = end + 1;
        }
        node->section = &section;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";
    for (const auto& [name, node] : root.children)
        write_node(out, name, node, 1, file_name);
    out += "</root>\r\n";
    return write_file_safely(file_name, out);
}

// Existing entries keep their position and take the new text, and unknown ones are appended.
// Nothing is removed, so a key missing from the changes keeps its value.
void ConfigDocument::lay_over(const ConfigDocument& changes)
{
    for (const auto& [name, changed] : changes.m_sections)
    {
        Section& section = m_sections[name];
        // Index of each attribute's position, which spares a search through the section for every
        // change. emplace keeps the first position of a repeated name, the same entry that find()
        // returns.
        std::unordered_map<std::string, std::size_t> at;
        for (std::size_t i = 0; i < section.size(); ++i)
            at.emplace(section[i].first, i);
        for (const Entry& entry : changed)
        {
            if (const auto own = at.find(entry.first); own != at.end())
                section[own->second].second = entry.second;
            else
            {
                // The index grows with the section, so a later change of the same name replaces
                // this entry and does not add another.
                at.emplace(entry.first, section.size());
                section.push_back(entry);
            }
        }
    }
}

void ConfigDocument::take_differences(const ConfigDocument& document, const ConfigDocument& base)
{
    // This document is emptied before the arguments are read, so neither of them may be this
    // document itself.
    m_sections.clear();
    for (const auto& [name, section] : document.m_sections)
    {
        // Views and pointers into the base, valid because the base is not changed during the loop.
        std::unordered_map<std::string_view, const ConfigAttribute*> based;
        if (const auto found = base.m_sections.find(name); found != base.m_sections.end())
            for (const auto& [attribute, value] : found->second)
                based.emplace(attribute, &value);
        for (const Entry& entry : section)
        {
            const auto same = based.find(entry.first);
            // Compared as text: "1" and "true" count as different although both read as true. A
            // key that only the base has leaves no trace in the result.
            if (same == based.end() || !(*same->second == entry.second))
                m_sections[name].push_back(entry);
        }
    }
}

// load_values() calls through this pointer later, so it must not be null and has to be removed
// before the value is destroyed.
void ConfigDocument::add_value(BasicConfigValue* value)
{
    m_values.push_back(value);
}

void ConfigDocument::remove_value(BasicConfigValue* value)
{
    m_values.erase(std::remove(m_values.begin(), m_values.end(), value), m_values.end());
}

bool ConfigDocument::load_values()
{
    bool inserted = false;
    // load() stands first in the expression: the other way round, the first inserted default would
    // short-circuit the loading of the values after it.
    for (BasicConfigValue* value : m_values)
        inserted = value->load() || inserted;
    return inserted;
}

bool ConfigDocument::exists(const std::string& key) const
{
    return find(key) != nullptr;
}

ConfigAttribute* ConfigDocument::find(const std::string& key)
{
    // Casting the const away is allowed here because this overload runs only on a document that is
    // not const.
    return const_cast<ConfigAttribute*>(std::as_const(*this).find(key));
}

// Searches the section from the front. The returned pointer leads into the section's own storage,
// so it must not be kept across calls that add entries or load again.
const ConfigAttribute* ConfigDocument::find(const std::string& key) const
{
    const auto [section_name, attribute] = split_key(key);
    const auto section = m_sections.find(section_name);
    if (section == m_sections.end())
        return nullptr;
    for (const auto& [name, value] : section->second)
    {
        if (name == attribute)
            return &value;
    }
    return nullptr;
}

// Appends without looking for the key. An entry already there would still be the one found, so
// set_value() comes here only after find() returned null.
void ConfigDocument::set(const std::string& key, const std::string& text)
{
    auto [section_name, attribute] = split_key(key);
    m_sections[section_name].emplace_back(std::move(attribute), ConfigAttribute(text));
}

// The fallback covers a missing key only; a text that does not convert throws std::domain_error,
// which load_value() catches and a direct caller has to expect.
template <class T>
T ConfigDocument::get(const std::string& key, const T& fallback) const
{
    const ConfigAttribute* entry = find(key);
    if (!entry)
        return fallback;
    if constexpr (std::is_same_v<T, std::string>)
        return entry->text();
    else
        return static_cast<T>(*entry);
}

template <class T>
void ConfigDocument::set_value(const std::string& key, const T& value)
{
    if (ConfigAttribute* entry = find(key))
    {
        // An existing entry takes "1" or "0", a new one further down "true" or "false"; the bool
        // conversion reads both.
        if constexpr (std::is_same_v<T, bool>)
            *entry = std::string(value ? "1" : "0");
        else
            *entry = value;
        return;
    }
    ConfigAttribute text;
    text = value;
    set(key, text.text());
}

bool ConfigDocument::get_bool(const std::string& key, bool fallback) const { return get(key, fallback); }
int ConfigDocument::get_int(const std::string& key, int fallback) const { return get(key, fallback); }
unsigned int ConfigDocument::get_uint(const std::string& key, unsigned int fallback) const { return get(key, fallback); }
float ConfigDocument::get_float(const std::string& key, float fallback) const { return get(key, fallback); }
std::string ConfigDocument::get_string(const std::string& key, const std::string& fallback) const
{
    return get(key, fallback);
}

void ConfigDocument::set_bool(const std::string& key, bool value) { set_value(key, value); }
void ConfigDocument::set_int(const std::string& key, int value) { set_value(key, value); }
void ConfigDocument::set_uint(const std::string& key, unsigned int value) { set_value(key, value); }
void ConfigDocument::set_float(const std::string& key, float value) { set_value(key, value); }
void ConfigDocument::set_string(const std::string& key, const std::string& value) { set_value(key, value); }

// Puts the default in first where the key is missing, then reads the value back from the document,
// so both cases take the same path. The result is true when the document was changed, by an
// inserted default or by a reset.
template <class T>
bool ConfigDocument::load_value(const std::string& key, const T& default_value, T& value)
{
    bool changed = !exists(key);
    if (changed)
        set_value(key, default_value);
    try
    {
        // The key exists by now, so T{} is never the result. If the conversion throws, value is
        // still untouched and the handler sets it.
        value = get(key, T{});
    }
    catch (const std::domain_error& error)
    {
        // Logged before the reset, which overwrites the text that the message quotes.
        gLog.entry() << "configuration file '" << m_file_name << "': key '" << key << "' holds '"
                     << find(key)->text() << "', not a value of type " << type_name<T>() << " (" << error.what()
                     << "); reset to its default" << std::endl;
        m_values_reset = true;
        set_value(key, default_value);
        value = default_value;
        changed = true;
    }
    return changed;
}

// The template's body is in this source file, so the types that other files use have to be
// instantiated here.
template bool ConfigDocument::load_value(const std::string&, const bool&, bool&);
template bool ConfigDocument::load_value(const std::string&, const int&, int&);
template bool ConfigDocument::load_value(const std::string&, const unsigned int&, unsigned int&);
template bool ConfigDocument::load_value(const std::string&, const float&, float&);
template bool ConfigDocument::load_value(const std::string&, const std::string&, std::string&);

// Built on the first call, so a global value in another file can register from its constructor
// whatever the order in which the files' globals are initialized.
ConfigDocument& app_config()
{
    static ConfigDocument document;
    return document;
}

ConfigDocument& user_config()
{
    static ConfigDocument document;
    return document;
}

} // namespace vantr::lumora
