#pragma once

#include "framework/resources/PlainFile.h"

#include <cstdint>
#include <memory>

namespace Vorn {

struct PakEntry;

// One open file of the file layer: an archive entry or a loose file.
// Made by PakOpen and freed by PakClose.
struct PakFile
{
    const PakEntry* entry = nullptr;  // none for a loose file
    uint32_t position = 0;            // within the entry
    std::unique_ptr<PlainFile> plain; // the loose file
};

} // namespace Vorn
