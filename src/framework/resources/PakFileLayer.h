#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn {

struct PakFile;

// The file layer every reader of the framework opens its files through.
// Each function forwards to the published interface (PakHook.h), which
// serves packed paths out of the mounted archives; while none is published
// they work on loose files with the runtime's stdio semantics. Results are
// those of the stdio function of the same shape.

// "r", "rb" or "rt" looks in the archives first; other modes open loose
// files. Null when nothing could be opened; the caller closes the file.
PakFile* PakOpen(std::string_view path, std::string_view mode);
int PakClose(PakFile* file);
int PakSeek(PakFile* file, int64_t offset, int origin);
int PakTell(PakFile* file);
size_t PakRead(void* buffer, size_t element_size, size_t count, PakFile* file);
int PakGetChar(PakFile* file);
uint16_t PakGetWideChar(PakFile* file);
int PakUngetChar(int c, PakFile* file);
char* PakGetLine(char* buffer, int length, PakFile* file);
int PakAtEnd(PakFile* file);

// The whole content of a packed file, unscrambled; nothing when the path is
// not packed in a mounted archive. For readers that take whole files, such
// as the object streams, which open loose files their own way.
std::optional<std::string> PakReadPacked(std::string_view path);

} // namespace Vorn
