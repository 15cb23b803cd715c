#pragma once

#include <string>

namespace Vorn {
struct PakFile;
}

namespace vantr::lumora {

// Files the adapter reads itself, outside the resource manager: through the
// data archive when one is published (looked up at every call), else from
// the disk. "r", "rb" and "rt" look in the archive first.

// Null when the file is neither in the archive nor on disk.
Vorn::PakFile* pack_fopen(const std::string& name, const char* mode);
int pack_fclose(Vorn::PakFile* file);
// At most size - 1 bytes up to and with the line break; null at the end.
char* pack_fgets(char* buffer, int size, Vorn::PakFile* file);

} // namespace vantr::lumora
