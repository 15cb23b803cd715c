/*
 * Reads, writes and removes single values below an application's key in the registry store. Each
 * operation refuses an empty registry key, has SplitValuePath turn key and name into a key path
 * and a plain value name, then opens that path. Writes and removals go to HKEY_CURRENT_USER, while
 * reads take their root from the caller.
 */
#include "framework/app/AppRegistry.h"

#include "framework/app/util/PathUtils.h"
#include "platform/system/SystemErrors.h"

#include <cstring>
#include <vector>

namespace Vorn::AppRegistry {

void SplitValuePath(std::string_view registryKey, std::string_view name, std::string& keyPath,
                    std::string& valueName)
{
    keyPath = "SOFTWARE\\" + StripTrailingSlash(registryKey);
    // Splitting at the last separator allows several subkey levels: key "App" with name "A\B\C"
    // gives the path "SOFTWARE\App\A\B" and the value name "C".
    const size_t split = name.rfind('\\');
    if (split == std::string_view::npos)
    {
        valueName = name;
        return;
    }
    keyPath += '\\';
    keyPath += name.substr(0, split);
    valueName = name.substr(split + 1);
}

bool WriteValue(std::string_view registryKey, std::string_view name, uint32_t type, const void* data,
                uint32_t length)
{
    if (registryKey.empty())
        return false;
    std::string keyPath;
    std::string valueName;
    SplitValuePath(registryKey, name, keyPath, valueName);
    platform::RegistryKey key;
    // Creation is tried only after opening fails, so an existing key is simply opened for writing.
    if (key.open(platform::HKEY_CURRENT_USER, keyPath, platform::KEY_WRITE) != platform::ERROR_SUCCESS &&
        key.create(platform::HKEY_CURRENT_USER, keyPath, platform::KEY_ALL_ACCESS) != platform::ERROR_SUCCESS)
        return false;
    // A value that did not reach the store is a failure, not a success.
    return key.set_value(valueName, type, data, length) == platform::ERROR_SUCCESS;
}

bool ReadValueUnder(std::string_view registryKey, std::string_view name, uint32_t* type, void* data,
                    uint32_t& length, platform::RegistryRoot root)
{
    if (registryKey.empty())
        return false;
    std::string keyPath;
    std::string valueName;
    SplitValuePath(registryKey, name, keyPath, valueName);
    platform::RegistryKey key;
    if (key.open(root, keyPath, platform::KEY_READ) != platform::ERROR_SUCCESS)
        return false;
    // Read into a copy so that a failed read leaves every output alone.
    uint32_t storedType = 0;
    // Goes in as the buffer's size and comes back as the stored size; the caller's length is
    // updated only after success.
    uint32_t storedLength = length;
    // One byte more than asked, so that an empty buffer still counts as one.
    std::vector<unsigned char> bytes(size_t{length} + 1);
    // Without a caller's buffer the query gets null too, which asks for the type and length alone.
    if (key.query_value(valueName, &storedType, data != nullptr ? bytes.data() : nullptr, &storedLength) !=
        platform::ERROR_SUCCESS)
        return false;
    if (type != nullptr)
        *type = storedType;
    if (data != nullptr && storedLength > 0)
        std::memcpy(data, bytes.data(), storedLength);
    length = storedLength;
    return true;
}

void RemoveValue(std::string_view registryKey, std::string_view name)
{
    if (registryKey.empty())
        return;
    std::string keyPath;
    std::string valueName;
    SplitValuePath(registryKey, name, keyPath, valueName);
    platform::RegistryKey key;
    // A key that cannot be opened is left at that: nothing is created and nothing is reported.
    if (key.open(platform::HKEY_CURRENT_USER, keyPath, platform::KEY_WRITE) == platform::ERROR_SUCCESS)
        key.delete_value(valueName);
}

} // namespace Vorn::AppRegistry
