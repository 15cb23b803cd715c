#pragma once

#include "platform/system/RegistryKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn {

// The application's settings below HKEY_CURRENT_USER\SOFTWARE\<registry key>
// in the registry store. A value name with a '\' names a value of a subkey:
// "Test3D\RuntimeError" is "RuntimeError" of the subkey "Test3D". An empty
// registry key switches everything off: reads and writes fail and removing
// does nothing.
namespace AppRegistry {

// The key path ("SOFTWARE\" + the key without one trailing separator, plus
// the subkey part of the name) and the plain value name.
void SplitValuePath(std::string_view registryKey, std::string_view name, std::string& keyPath,
                    std::string& valueName);

// Stores the value, making the key and its subkey when missing. False when
// the key cannot be opened or made, or the value cannot be stored (a type
// the store refuses, a REG_DWORD that is not 4 bytes, a change that could
// not be saved).
bool WriteValue(std::string_view registryKey, std::string_view name, uint32_t type, const void* data,
                uint32_t length);

// Reads the value below `root`. `length` holds the buffer's size on entry.
// On success `*type` (when given), the buffer and `length` receive the
// stored type, bytes and length; on failure (no key, no value, a buffer too
// small) all of them stay as they were.
bool ReadValueUnder(std::string_view registryKey, std::string_view name, uint32_t* type, void* data,
                    uint32_t& length, platform::RegistryRoot root);

void RemoveValue(std::string_view registryKey, std::string_view name);

} // namespace AppRegistry

} // namespace Vorn
