/*
 * Holds the in-memory tree of keys and values. Both maps are indexed by the folded name, and the
 * lookup and change methods fold their argument themselves, so callers pass names in any spelling.
 * Nothing here locks or saves; that is left to the callers.
 */
#include "platform/system/RegistryNode.h"

#include <utility>

namespace platform {

// Only A to Z change, whatever the locale; bytes from 0x80 up pass through untouched.
std::string fold_registry_name(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::shared_ptr<RegistryNode> RegistryNode::find_child(std::string_view child_name) const
{
    const auto found = children.find(fold_registry_name(child_name));
    return found == children.end() ? nullptr : found->second;
}

std::shared_ptr<RegistryNode> RegistryNode::add_child(std::string_view child_name)
{
    auto& slot = children[fold_registry_name(child_name)];
    if (!slot) {
        slot = std::make_shared<RegistryNode>();
        slot->name = std::string(child_name);
    }
    return slot;
}

// Null when missing. The pointer refers into the map, so it holds only until that value is erased.
const RegistryValue* RegistryNode::find_value(std::string_view value_name) const
{
    const auto found = values.find(fold_registry_name(value_name));
    return found == values.end() ? nullptr : &found->second;
}

void RegistryNode::set_value(std::string_view value_name, uint32_t type, std::string data)
{
    // Overwriting replaces type and data but keeps the first spelling: writing "SIZE" over "Size"
    // leaves the name "Size".
    auto [slot, inserted] = values.try_emplace(fold_registry_name(value_name));
    if (inserted)
        slot->second.name = std::string(value_name);
    slot->second.type = type;
    slot->second.data = std::move(data);
}

bool RegistryNode::erase_value(std::string_view value_name)
{
    return values.erase(fold_registry_name(value_name)) != 0;
}

void RegistryNode::mark_deleted()
{
    deleted = true;
    for (auto& [folded, child] : children)
        child->mark_deleted();
}

} // namespace platform
