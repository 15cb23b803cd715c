#pragma once

#include "lumora/BasicConfigValue.h"
#include "lumora/ConfigDocument.h"

#include <string>

namespace vantr::lumora {

// A value of the application document, fixed after the load pass (zero,
// false or empty before it). T is bool, int, unsigned int, float or
// std::string. Usually a static of the unit that uses it; several units may
// declare values of one key, all with the same type and default.
template <class T>
class ConfigValueReadOnly : public BasicConfigValue
{
public:
    ConfigValueReadOnly(std::string key, T default_value)
        : ConfigValueReadOnly(app_config(), std::move(key), std::move(default_value))
    {
    }
    // A value of another document, for tools and tests.
    ConfigValueReadOnly(ConfigDocument& document, std::string key, T default_value)
        : m_document(&document), m_default(std::move(default_value)), m_key(std::move(key))
    {
        m_document->add_value(this);
    }
    // A copy keeps the loaded value and is not registered.
    ConfigValueReadOnly(const ConfigValueReadOnly& other)
        : BasicConfigValue(other), m_default(other.m_default), m_value(other.m_value), m_key(other.m_key)
    {
    }
    ConfigValueReadOnly& operator=(const ConfigValueReadOnly&) = delete;
    ~ConfigValueReadOnly() override
    {
        if (m_document)
            m_document->remove_value(this);
    }

    bool load() override { return m_document->load_value(m_key, m_default, m_value); }

    T value() const { return m_value; }
    const std::string& key() const noexcept { return m_key; }

private:
    ConfigDocument* m_document = nullptr;  // null for an unregistered copy
    T m_default{};
    T m_value{};
    std::string m_key;
};

} // namespace vantr::lumora
