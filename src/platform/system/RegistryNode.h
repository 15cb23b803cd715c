#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Registry value types, with the values the game's callers pass.
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;

struct RegistryValue
{
    std::string name;  // as first written; lookup ignores letter case
    uint32_t type = REG_BINARY;
    std::string data;  // the stored bytes, exactly as given
};

// One key of the registry tree. Key and value names are matched without
// regard to ASCII letter case and keep the spelling they were created with.
// Children are shared so that an open key stays valid while its node lives;
// a deleted node is flagged so that keys still open on it fail cleanly.
struct RegistryNode
{
    std::string name;
    std::map<std::string, std::shared_ptr<RegistryNode>> children;  // by folded name
    std::map<std::string, RegistryValue> values;                     // by folded name
    bool deleted = false;

    std::shared_ptr<RegistryNode> find_child(std::string_view child_name) const;
    // The child of that name, created when missing.
    std::shared_ptr<RegistryNode> add_child(std::string_view child_name);
    const RegistryValue* find_value(std::string_view value_name) const;
    void set_value(std::string_view value_name, uint32_t type, std::string data);
    bool erase_value(std::string_view value_name);

    // Flags this node and everything below it as deleted.
    void mark_deleted();
};

// The lookup form of a key or value name: ASCII letters in lower case.
std::string fold_registry_name(std::string_view name);

} // namespace platform
