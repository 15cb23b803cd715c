/*
 * Finds a file's product version by calling the version library through function pointers. The
 * first call with a library present looks the entries up; each call then asks for the block's
 * size, fetches the block and queries it under two language keys in turn. When no text can be had
 * the answer is empty, with no reason given.
 */
#include "framework/app/FileVersionReader.h"

#include "platform/system/LibraryLoader.h"

#include <cstring>
#include <vector>

namespace Vorn {

FileVersionReader::FileVersionReader(platform::LibraryModule* library) : mLibrary(library) {}

std::string FileVersionReader::ProductVersion(const std::string& path)
{
    if (!mLookedUp && mLibrary != nullptr)
    {
        // Set before the lookups, so that a missing entry point is not searched for again on later
        // calls.
        mLookedUp = true;
        mGetSize = reinterpret_cast<GetSizeEntry>(platform::get_proc_address(mLibrary, "GetFileVersionInfoSizeA"));
        mGetBlock = reinterpret_cast<GetBlockEntry>(platform::get_proc_address(mLibrary, "GetFileVersionInfoA"));
        mQueryValue = reinterpret_cast<QueryValueEntry>(platform::get_proc_address(mLibrary, "VerQueryValueA"));
    }
    if (mGetSize == nullptr || mGetBlock == nullptr || mQueryValue == nullptr)
        return {};

    uint32_t handle = 0;
    const uint32_t size = mGetSize(path.c_str(), &handle);
    if (size == 0)
        return {};
    std::vector<char> block(size);
    if (mGetBlock(path.c_str(), handle, size, block.data()) == 0)
        return {};
    for (const char* subBlock :
         {"\\StringFileInfo\\040904B0\\ProductVersion", "\\StringFileInfo\\040904E4\\ProductVersion"})
    {
        void* value = nullptr;
        uint32_t length = 0;
        if (mQueryValue(block.data(), subBlock, &value, &length) == 0 || value == nullptr)
            continue;
        // The length counts characters with the terminator; stop at the
        // terminator and never read past the block.
        const char* text = static_cast<const char*>(value);
        const char* blockEnd = block.data() + block.size();
        // The value is expected to lie inside the local block, which is why the text is copied out
        // before returning.
        if (text < block.data() || text >= blockEnd)
            return {};
        const size_t available = static_cast<size_t>(blockEnd - text);
        const size_t limit = length < available ? length : available;
        const void* terminator = std::memchr(text, 0, limit);
        return std::string(text, terminator != nullptr ? static_cast<const char*>(terminator) : text + limit);
    }
    return {};
}

} // namespace Vorn
