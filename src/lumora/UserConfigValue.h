#pragma once

#include "lumora/BasicConfigValue.h"
#include "lumora/ConfigDocument.h"

#include <string>
#include <type_traits>

namespace vantr::lumora {

// A writable value of the user document. It keeps no copy: users read and
// write the document at the time of use, through the key, so the value
// changes while the program runs. The load pass inserts the default, and
// puts it in place of a text that is no value of the type, so that no later
// read fails on the player's own file.
template <class T>
class UserConfigValue : public BasicConfigValue
{
    static_assert(std::is_same_v<T, bool>, "the user document has writable switches only");

public:
    UserConfigValue(std::string key, T default_value)
        : UserConfigValue(user_config(), std::move(key), default_value)
    {
    }
    UserConfigValue(ConfigDocument& document, std::string key, T default_value)
        : m_document(&document), m_default(default_value), m_key(std::move(key))
    {
        m_document->add_value(this);
    }
    UserConfigValue(const UserConfigValue&) = delete;
    UserConfigValue& operator=(const UserConfigValue&) = delete;
    ~UserConfigValue() override { m_document->remove_value(this); }

    bool load() override
    {
        T checked{};
        m_document->load_value(m_key, m_default, checked);
        return true;
    }

    T default_value() const { return m_default; }
    const std::string& key() const noexcept { return m_key; }

private:
    ConfigDocument* m_document;
    T m_default;
    std::string m_key;
};

} // namespace vantr::lumora
