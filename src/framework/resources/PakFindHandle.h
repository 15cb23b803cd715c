#pragma once

#include "platform/files/FileSystem.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Vorn {

// One find in progress: first the archive keys in key order, then the
// matching loose files.
struct PakFindHandle
{
    std::string pattern;   // normalised
    bool archive_started = false;
    std::string last_key;  // the archive key yielded last
    bool listing_files = false;
    std::vector<platform::DirectoryEntry> files;
    size_t next_file = 0;
};

} // namespace Vorn
