#pragma once

#include <string>

namespace vantr::properties {

class Properties;

// A named text value. A change of value is announced through the set that
// owns the property.
class Property
{
public:
    Property(std::string name, std::string value);

    const std::string& name() const noexcept { return m_name; }
    const std::string& value() const noexcept { return m_value; }
    // The set the property belongs to; null while it belongs to none.
    Properties* owner() const noexcept { return m_owner; }

    // A link's value names another set that its owner inherits from. Links
    // are marked at run time by the holders and never stored.
    bool is_link() const noexcept { return m_link; }
    void set_link(bool link) noexcept { m_link = link; }

    // An equal text changes nothing; a new one is announced by the owner.
    void set_value(const std::string& text);

private:
    friend class Properties;

    std::string m_name;
    std::string m_value;
    Properties* m_owner = nullptr;
    bool m_link = false;
};

} // namespace vantr::properties
