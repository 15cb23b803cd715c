/*
 * Carries out operations on one open key of the registry store. open() and create() have
 * Registry::locate() fill in a State; each later read or change takes the store's lock, runs
 * check() and then works on the node directly. Changes are made in memory first and then saved
 * with the whole application tree. The lock must come before check(), because another thread can
 * flag the node as deleted while holding it.
 */
#include "platform/system/RegistryKey.h"

#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

// Shares ownership of node and application, so both stay valid after the key is deleted or the
// store reloaded; check() then finds the node's flag.
struct RegistryKey::State
{
    Registry::Location location;
    uint32_t access = 0;
};

// These are defaulted here, not in the header, because destroying the unique_ptr needs the
// complete State.
RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&& other) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept = default;

// The new state is installed only on success, so a failed call leaves the object closed. The
// requested rights are merely recorded, for check() to compare later.
long RegistryKey::open(RegistryRoot, std::string_view sub_key, uint32_t access)
{
    close();
    auto state = std::make_unique<State>();
    state->access = access;
    auto& registry = Registry::instance();
    const auto lock = registry.lock();
    const long result = registry.locate(sub_key, false, state->location, nullptr);
    if (result == ERROR_SUCCESS)
        state_ = std::move(state);
    return result;
}

long RegistryKey::create(RegistryRoot, std::string_view sub_key, uint32_t access, bool* created)
{
    close();
    auto state = std::make_unique<State>();
    state->access = access;
    auto& registry = Registry::instance();
    const auto lock = registry.lock();
    const long result = registry.locate(sub_key, true, state->location, created);
    if (result == ERROR_SUCCESS)
        state_ = std::move(state);
    return result;
}

// Call with the store's lock held. All the needed bits must be present: KEY_READ (0x20019)
// contains KEY_QUERY_VALUE (0x0001) but not KEY_SET_VALUE (0x0002), so writing through such a key
// is denied.
long RegistryKey::check(uint32_t needed) const
{
    if (!state_)
        return ERROR_INVALID_HANDLE;
    if (state_->location.node->deleted)
        return ERROR_KEY_DELETED;
    if ((state_->access & needed) != needed)
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

void RegistryKey::close()
{
    state_.reset();
}

bool RegistryKey::is_open() const
{
    return state_ != nullptr;
}

long RegistryKey::query_value(std::string_view name, uint32_t* type, void* data, uint32_t* size) const
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    const auto lock = Registry::instance().lock();
    if (const long result = check(KEY_QUERY_VALUE); result != ERROR_SUCCESS)
        return result;
    const RegistryValue* value = state_->location.node->find_value(name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = value->type;
    if (!size)
        return ERROR_SUCCESS;
    const auto stored = static_cast<uint32_t>(value->data.size());
    // Compare before *size is overwritten with the stored length. For 5 stored bytes and a 4-byte
    // buffer the caller gets ERROR_MORE_DATA with *size 5, and the type is already filled in.
    const bool fits = stored <= *size;
    *size = stored;
    if (!data)
        return ERROR_SUCCESS;
    if (!fits)
        return ERROR_MORE_DATA;
    if (stored != 0)
        std::memcpy(data, value->data.data(), stored);
    return ERROR_SUCCESS;
}

long RegistryKey::set_value(std::string_view name, uint32_t type, const void* data, uint32_t size)
{
    // The size rule for REG_DWORD matters beyond this call: the text formatter reads exactly bytes
    // 3 to 0 of such a value.
    const bool known_type = type == REG_SZ || type == REG_BINARY || (type == REG_DWORD && size == 4);
    if (!known_type || (!data && size != 0))
        return ERROR_INVALID_PARAMETER;
    auto& registry = Registry::instance();
    const auto lock = registry.lock();
    if (const long result = check(KEY_SET_VALUE); result != ERROR_SUCCESS)
        return result;
    // Null data is allowed with size 0, and a std::string must not be built from a null pointer.
    std::string bytes = size ? std::string(static_cast<const char*>(data), size) : std::string();
    state_->location.node->set_value(name, type, std::move(bytes));
    return registry.save(*state_->location.application);
}

long RegistryKey::delete_value(std::string_view name)
{
    auto& registry = Registry::instance();
    const auto lock = registry.lock();
    if (const long result = check(KEY_SET_VALUE); result != ERROR_SUCCESS)
        return result;
    if (!state_->location.node->erase_value(name))
        return ERROR_FILE_NOT_FOUND;
    return registry.save(*state_->location.application);
}

long RegistryKey::delete_key(std::string_view sub_key)
{
    auto& registry = Registry::instance();
    const auto lock = registry.lock();
    // Deleting a key asks for no particular right, only an open key that has not been deleted.
    if (const long result = check(0); result != ERROR_SUCCESS)
        return result;
    if (sub_key.empty())
        return ERROR_INVALID_PARAMETER;
    RegistryNode* parent = state_->location.node.get();
    std::shared_ptr<RegistryNode> target;
    size_t start = 0;
    while (start <= sub_key.size()) {
        const size_t end = std::min(sub_key.find('\\', start), sub_key.size());
        const std::string_view part = sub_key.substr(start, end - start);
        if (part.empty())
            return ERROR_BAD_PATHNAME;
        // `parent` trails `target` by one level: for "a\b" it ends at a, with b as the target. The
        // raw pointer stays valid because the tree still owns that node while the lock is held.
        if (target)
            parent = target.get();
        target = parent->find_child(part);
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        start = end + 1;
    }
    if (!target->children.empty())
        return ERROR_ACCESS_DENIED;
    parent->children.erase(fold_registry_name(target->name));
    // `target` holds its own reference, so the node survives the erase above and can be flagged
    // for other keys open on it.
    target->mark_deleted();
    return registry.save(*state_->location.application);
}

} // namespace platform
