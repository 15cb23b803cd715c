/*
 * Stores a text and tells the owning set when it changes.
 */
#include "vantr/Property.h"

#include "vantr/Properties.h"

#include <utility>

namespace vantr::properties {

Property::Property(std::string name, std::string value)
    : m_name(std::move(name)), m_value(std::move(value))
{
}

void Property::set_value(const std::string& text)
{
    if (text == m_value)
        return;
    // Replaced before the announcement, so updaters reading the property find the new text.
    std::string old_value = std::exchange(m_value, text);
    if (m_owner)
        m_owner->changed(*this, old_value);
}

} // namespace vantr::properties
