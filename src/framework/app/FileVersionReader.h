#pragma once

#include <cstdint>
#include <string>

namespace platform {
class LibraryModule;
}

namespace Vorn {

// Reads the product version out of a file's version block through the
// version library's three entry points, looked up on first use. Without
// the library or its entry points every answer is the empty text.
class FileVersionReader
{
public:
    // The entry points' types (cast back from the loader's addresses).
    using GetSizeEntry = uint32_t (*)(const char* path, uint32_t* handle);
    using GetBlockEntry = int (*)(const char* path, uint32_t handle, uint32_t length, void* block);
    using QueryValueEntry = int (*)(const void* block, const char* subBlock, void** value, uint32_t* length);

    // The library stays owned by the caller; null stands for a missing one.
    explicit FileVersionReader(platform::LibraryModule* library);

    // The "ProductVersion" string of US English in Unicode (040904B0), else
    // in windows-1252 (040904E4); empty when the file has neither.
    std::string ProductVersion(const std::string& path);

private:
    platform::LibraryModule* mLibrary;
    bool mLookedUp = false;
    GetSizeEntry mGetSize = nullptr;
    GetBlockEntry mGetBlock = nullptr;
    QueryValueEntry mQueryValue = nullptr;
};

} // namespace Vorn
