#pragma once

#include "framework/resources/PakFile.h"
#include "framework/resources/PlainFile.h"

#include <cstddef>

namespace Vorn {

// The file layer's reads as they were before block reads, a byte at a
// time (with one exclusive-or each for archive entries), kept beside the
// tests as the reference that the file layer must match byte for byte.
class ReferencePakReads
{
public:
    static size_t Read(void* buffer, size_t element_size, size_t count, PakFile& file);
    static int GetChar(PakFile& file);
    static char* GetLine(char* buffer, int length, PakFile& file);
    // A loose file's line, one GetChar at a time.
    static char* GetLine(char* buffer, int length, PlainFile& file);
};

} // namespace Vorn
