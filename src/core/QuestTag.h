#pragma once

#include <map>
#include <string>

namespace vantr::lumora::xml {
struct Node;
}

namespace vantr::lumora::quests {

// A condition or an action of the quests: an element's name and its
// attributes, the values in the ANSI code page.
class QuestTag
{
public:
    using Attributes = std::map<std::string, std::string>;

    QuestTag() = default;
    explicit QuestTag(std::string name, Attributes attributes = {});

    const std::string& name() const { return m_name; }
    const Attributes& attributes() const { return m_attributes; }
    void set(const std::string& attribute, const std::string& value) { m_attributes[attribute] = value; }

    // The attribute's text; false, with `out` untouched, when it is absent.
    bool get(const std::string& attribute, std::string& out) const;
    // The leading decimal number of the text (a sign allowed), 0 when it
    // starts with none; false when the attribute is absent.
    bool get_int(const std::string& attribute, int& out) const;
    // True only for the exact text "true"; false when the attribute is absent.
    bool get_bool(const std::string& attribute, bool& out) const;

    // Takes the element's name and attributes, replacing its own.
    void read(const xml::Node& element);

    friend bool operator==(const QuestTag&, const QuestTag&) = default;

private:
    std::string m_name;
    Attributes m_attributes;
};

} // namespace vantr::lumora::quests
