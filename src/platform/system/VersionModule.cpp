/*
 * Builds the version library as a built-in module of three functions that share one block layout.
 * A caller asks for the size, has a buffer of that size filled, then queries a pointer into it.
 * The functions are looked up by name through the loader.
 */
#include "platform/system/VersionModule.h"

#include "platform/system/LibraryLoader.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

namespace platform {

namespace {

// A block is this tag followed by the product version and its terminator.
constexpr char kBlockTag[4] = {'V', 'E', 'R', '1'};
constexpr char kProductVersion[] = "\\StringFileInfo\\040904B0\\ProductVersion";

// Counts tag, text and terminator: version "1.2" gives 4 + 3 + 1 = 8. A null path or an unknown
// module gives 0.
uint32_t get_size(const char* path, uint32_t* handle)
{
    if (handle != nullptr)
        *handle = 0;
    const std::string version = path != nullptr ? builtin_module_version(path) : std::string();
    return version.empty() ? 0 : static_cast<uint32_t>(sizeof kBlockTag + version.size() + 1);
}

int get_block(const char* path, uint32_t, uint32_t length, void* block)
{
    const std::string version = path != nullptr ? builtin_module_version(path) : std::string();
    // The version is looked up afresh, so the length is checked again before a byte is written.
    if (version.empty() || block == nullptr || length < sizeof kBlockTag + version.size() + 1)
        return 0;
    auto* bytes = static_cast<char*>(block);
    std::memcpy(bytes, kBlockTag, sizeof kBlockTag);
    std::memcpy(bytes + sizeof kBlockTag, version.c_str(), version.size() + 1);
    return 1;
}

// The block's length is not passed: a block is only what get_block wrote.
int query_value(const void* block, const char* sub_block, void** value, uint32_t* length)
{
    if (block == nullptr || sub_block == nullptr || value == nullptr || length == nullptr ||
        std::memcmp(block, kBlockTag, sizeof kBlockTag) != 0 || std::strcmp(sub_block, kProductVersion) != 0)
        return 0;
    // The answer points into the caller's block and lives only as long as it; for "1.2" the length
    // is 4, terminator included.
    auto* text = static_cast<char*>(const_cast<void*>(block)) + sizeof kBlockTag;
    *value = text;
    *length = static_cast<uint32_t>(std::strlen(text) + 1);
    return 1;
}

} // namespace

LibraryModule* load_version_library()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using GetSize = uint32_t (*)(const char*, uint32_t*);
        using GetBlock = int (*)(const char*, uint32_t, uint32_t, void*);
        using QueryValue = int (*)(const void*, const char*, void**, uint32_t*);
        // The typed pointers let the compiler check each signature before the cast to ProcAddress
        // erases it.
        const GetSize size = &get_size;
        const GetBlock get = &get_block;
        const QueryValue query = &query_value;
        register_builtin_module("version.dll", {{"GetFileVersionInfoSizeA", reinterpret_cast<ProcAddress>(size)},
                                                {"GetFileVersionInfoA", reinterpret_cast<ProcAddress>(get)},
                                                {"VerQueryValueA", reinterpret_cast<ProcAddress>(query)}});
    });
    return load_library("version.dll");
}

} // namespace platform
