#pragma once

#include <cstdint>
#include <string>

namespace Vorn {

// What a find reports of each file it yields. Times are FILETIMEs.
struct PakFindData
{
    uint32_t attributes = 0;  // 0x10 for a folder
    std::string file_name;    // the last component only
    uint32_t size = 0;        // the low 32 bits
    uint64_t creation_time = 0;
    uint64_t last_access_time = 0;
    uint64_t last_write_time = 0;
};

} // namespace Vorn
