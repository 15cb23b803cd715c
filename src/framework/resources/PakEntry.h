#pragma once

#include <cstdint>
#include <string>

namespace Vorn {

struct PakArchive;

// One file inside a mounted archive; start and size lie within the image.
struct PakEntry
{
    const PakArchive* archive = nullptr;
    std::string name;        // as stored, case kept
    uint64_t file_time = 0;  // a FILETIME
    uint32_t start = 0;      // offset into the archive image
    uint32_t size = 0;
};

} // namespace Vorn
