#pragma once

#include "lumora/BasicConfigValue.h"
#include "lumora/ConfigDocument.h"

#include <string>

namespace vantr::lumora {

// A value of the user document, fixed after the load pass. T is bool or int.
// Its load always reports a change: the user document is saved after every
// load anyway.
template <class T>
class UserConfigValueReadOnly : public BasicConfigValue
{
public:
    UserConfigValueReadOnly(std::string key, T default_value)
        : UserConfigValueReadOnly(user_config(), std::move(key), default_value)
    {
    }
    UserConfigValueReadOnly(ConfigDocument& document, std::string key, T default_value)
        : m_document(&document), m_default(default_value), m_key(std::move(key))
    {
        m_document->add_value(this);
    }
    UserConfigValueReadOnly(const UserConfigValueReadOnly&) = delete;
    UserConfigValueReadOnly& operator=(const UserConfigValueReadOnly&) = delete;
    ~UserConfigValueReadOnly() override { m_document->remove_value(this); }

    bool load() override
    {
        m_document->load_value(m_key, m_default, m_value);
        return true;
    }

    T value() const { return m_value; }
    const std::string& key() const noexcept { return m_key; }

private:
    ConfigDocument* m_document;
    T m_default{};
    T m_value{};
    std::string m_key;
};

} // namespace vantr::lumora
