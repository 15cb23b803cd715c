#pragma once

#include "core/ProfileProperty.h"
#include "vantr/AbstractFactory.h"

#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace vantr::game::core {

// A player: the name typed on the new-player screen and the properties
// stored under the type names of their classes.
class Profile : public io::Object
{
public:
    Profile() = default;
    explicit Profile(std::string name);

    const std::string& name() const { return m_name; }

    // The property of class T; empty when there is none or when the one
    // stored under T's name is of another class.
    template <class T>
    std::shared_ptr<T> property() const
    {
        const auto found = m_properties.find(key_of<T>());
        return found == m_properties.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }

    template <class T>
    bool has_property() const
    {
        return m_properties.count(key_of<T>()) != 0;
    }

    // Stores `value` under T's name, replacing an earlier one.
    template <class T>
    void set_property(const std::shared_ptr<T>& value)
    {
        m_properties[key_of<T>()] = value;
    }

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

private:
    template <class T>
    static const std::string& key_of()
    {
        return AbstractFactory::type_name(typeid(T));
    }

    std::map<std::string, std::shared_ptr<ProfileProperty>> m_properties;
    std::string m_name;
};

} // namespace vantr::game::core
