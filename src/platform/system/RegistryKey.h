#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

struct RegistryNode;

// The root a key path is given below. Settings live only under the user's.
enum class RegistryRoot { CurrentUser };
constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;

// Access rights, with the values the game's callers pass. Reading values
// needs KEY_QUERY_VALUE; setting and deleting them needs KEY_SET_VALUE.
constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr uint32_t KEY_SET_VALUE = 0x0002;
constexpr uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr uint32_t KEY_NOTIFY = 0x0010;
constexpr uint32_t KEY_READ = 0x20019;
constexpr uint32_t KEY_WRITE = 0x20006;
constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

// An open key of the registry store (see Registry), closed when destroyed.
// Every operation answers a system error code from platform/SystemErrors.h:
// ERROR_SUCCESS, or ERROR_FILE_NOT_FOUND (no such key or value),
// ERROR_MORE_DATA (buffer too small), ERROR_ACCESS_DENIED (right not asked
// for, or a key that cannot be made), ERROR_INVALID_HANDLE (not open),
// ERROR_KEY_DELETED (the key went away), ERROR_INVALID_PARAMETER,
// ERROR_BAD_PATHNAME or ERROR_CANTWRITE (the change could not be saved; it
// stays in effect for this run). Names ignore ASCII letter case.
class RegistryKey
{
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key; this object's previous key is closed first.
    long open(RegistryRoot root, std::string_view sub_key, uint32_t access);
    // Opens the key, making it and any missing key above it first.
    long create(RegistryRoot root, std::string_view sub_key, uint32_t access, bool* created = nullptr);
    void close();
    bool is_open() const;

    // Reads a value. `type` (optional) receives its type. With `data`,
    // `*size` is the buffer's size on entry; the stored bytes are copied when
    // they fit, else ERROR_MORE_DATA and the buffer is left alone. Without
    // `data`, only the needed size is answered. `*size` is the stored length
    // on success and on ERROR_MORE_DATA.
    long query_value(std::string_view name, uint32_t* type, void* data, uint32_t* size) const;

    // Stores a value of type REG_DWORD (exactly 4 bytes), REG_SZ or
    // REG_BINARY (any bytes, including zeros) under `name`.
    long set_value(std::string_view name, uint32_t type, const void* data, uint32_t size);
    long delete_value(std::string_view name);

    // Deletes the key at `sub_key` below this one; a key that still has
    // keys below it is not deleted (ERROR_ACCESS_DENIED).
    long delete_key(std::string_view sub_key);

private:
    struct State;
    // ERROR_SUCCESS when an operation needing the `needed` rights may run.
    long check(uint32_t needed) const;

    std::unique_ptr<State> state_;
};

} // namespace platform
