#pragma once

#include "framework/resources/PakFile.h"

#include <cstddef>

namespace Vorn {

// The archive entry reads as they were before block reads, a byte at a
// time with one exclusive-or each, kept beside the tests as the reference
// that the file layer must match byte for byte. Entries only.
class ReferencePakReads
{
public:
    static size_t Read(void* buffer, size_t element_size, size_t count, PakFile& file);
    static int GetChar(PakFile& file);
    static char* GetLine(char* buffer, int length, PakFile& file);
};

} // namespace Vorn
