#pragma once

namespace vantr::lumora {

// A global configuration value: a key and a default, registered with its
// document when constructed and read in the document's load pass.
class BasicConfigValue
{
public:
    virtual ~BasicConfigValue() = default;
    // Brings the value in from its document; true when the document lacked
    // the key and got the default inserted.
    virtual bool load() = 0;

protected:
    BasicConfigValue() = default;
    BasicConfigValue(const BasicConfigValue&) = default;
    BasicConfigValue& operator=(const BasicConfigValue&) = default;
};

} // namespace vantr::lumora
