#include "lumora/PackFile.h"

#include "framework/resources/PakFileLayer.h"

namespace vantr::lumora {

// The framework's file layer already dispatches on the published archive
// at every call and falls back to loose files.

Vorn::PakFile* pack_fopen(const std::string& name, const char* mode)
{
    return Vorn::PakOpen(name, mode);
}

int pack_fclose(Vorn::PakFile* file)
{
    return Vorn::PakClose(file);
}

char* pack_fgets(char* buffer, int size, Vorn::PakFile* file)
{
    return Vorn::PakGetLine(buffer, size, file);
}

} // namespace vantr::lumora
