// The crash report's reader of linker map files: the input is the map beside
// the program, and its own text the report annotated from it, so that the
// addresses the map names are met.
#include "framework/app/report/CrashMapFile.h"

#include "support/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vorn::CrashMapFile symbols;
    if (!symbols.Read(fuzzsupport::InputFile(data, size, "game.map")))
        std::abort();
    std::string report(fuzzsupport::Text(data, size));
    symbols.Annotate(report);
    return 0;
}
