#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vorn {

struct PakFile;
struct PakFindData;
struct PakFindHandle;

// The stdio-shaped operations of the file layer. Every PakFile an operation
// takes was made by Open of the same interface; a null file gives the
// operation's end or failure value.
class PakInterfaceBase
{
public:
    virtual ~PakInterfaceBase() = default;

    // A file to read or write, or null. The caller closes it.
    virtual PakFile* Open(std::string_view path, std::string_view mode) = 0;
    // Frees the file; 0, or -1 when a loose file failed to close.
    virtual int Close(PakFile* file) = 0;
    // origin: 0 start, 1 current, 2 end.
    virtual int Seek(PakFile* file, int64_t offset, int origin) = 0;
    virtual int Tell(PakFile* file) = 0;
    // The number of whole elements read.
    virtual size_t Read(void* buffer, size_t element_size, size_t count, PakFile* file) = 0;
    // 0..255, or -1 at the end.
    virtual int GetChar(PakFile* file) = 0;
    // 0xFFFF at the end.
    virtual uint16_t GetWideChar(PakFile* file) = 0;
    virtual int UngetChar(int c, PakFile* file) = 0;
    // The buffer, or null when nothing could be read.
    virtual char* GetLine(char* buffer, int length, PakFile* file) = 0;
    // Nonzero at the end.
    virtual int AtEnd(PakFile* file) = 0;
    // A find over the pattern ('*' wildcard), or null when nothing matches.
    virtual PakFindHandle* FindFirst(std::string_view pattern, PakFindData& data) = 0;
    virtual bool FindNext(PakFindHandle* handle, PakFindData& data) = 0;
    // Frees the handle; always true.
    virtual bool FindEnd(PakFindHandle* handle) = 0;
};

} // namespace Vorn
