/*
 * Stores a tag's name and attributes as text and converts a value only when it is asked for. The
 * typed getters build on get(), so an absent attribute gives false and leaves the caller's
 * variable untouched, which lets it hold a default.
 */
#include "core/QuestTag.h"

#include "vantr/TextConversion.h"
#include "lumora/xml/Node.h"

#include <cctype>
#include <climits>

namespace vantr::lumora::quests {

QuestTag::QuestTag(std::string name, Attributes attributes)
    : m_name(std::move(name)), m_attributes(std::move(attributes))
{
}

bool QuestTag::get(const std::string& attribute, std::string& out) const
{
    const auto found = m_attributes.find(attribute);
    if (found == m_attributes.end())
        return false;
    out = found->second;
    return true;
}

bool QuestTag::get_int(const std::string& attribute, int& out) const
{
    std::string text;
    if (!get(attribute, text))
        return false;
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        at = 1;
    long long value = 0;
    // Digits are no longer added once the value passes INT_MAX, so it stays at or below
    // 21474836479 and cannot overflow, however long the text. For "-99999999999" it stops at
    // 9999999999, is negated and ends as INT_MIN.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (value <= INT_MAX)
            value = value * 10 + (text[at] - '0');
    if (negative)
        value = -value;
    // Out-of-range numbers stop at the int's bounds instead of wrapping.
    out = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    return true;
}

bool QuestTag::get_bool(const std::string& attribute, bool& out) const
{
    std::string text;
    if (!get(attribute, text))
        return false;
    // Any other text, such as "True" or "1", stores false yet still returns true, as the attribute
    // is there.
    out = text == "true";
    return true;
}

void QuestTag::read(const xml::Node& element)
{
    m_attributes.clear();
    m_name = element.name;
    for (const xml::Attribute& attribute : element.attributes)
        m_attributes[attribute.name] = wide_to_ansi(attribute.value);
}

} // namespace vantr::lumora::quests
