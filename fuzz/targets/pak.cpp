// The archive: its table of entries, then every entry read whole, by
// blocks and by lines.
#include "framework/resources/PakFindData.h"
#include "framework/resources/PakInterface.h"

#include "support/FuzzInput.h"

#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Loose files found beside the entries are the input's alone.
    const std::string path = fuzzsupport::InputFile(data, size, "input.pak");
    static const bool inFolder = (std::filesystem::current_path(std::filesystem::path(path).parent_path()), true);
    (void)inFolder;
    Vorn::PakInterface pak;
    pak.MountArchive("input.pak");
    std::vector<std::string> names{"input.pak"};
    Vorn::PakFindData found;
    if (Vorn::PakFindHandle* find = pak.FindFirst("*", found)) {
        do
            names.push_back(found.file_name);
        while (names.size() < 64 && pak.FindNext(find, found));
        pak.FindEnd(find);
    }
    for (const std::string& name : names) {
        Vorn::PakFile* file = pak.Open(name, "rb");
        if (!file)
            continue;
        char block[512];
        while (pak.Read(block, 1, sizeof block, file) > 0) {
        }
        pak.Seek(file, 0, 0);
        char line[64];
        while (pak.GetLine(line, sizeof line, file)) {
        }
        pak.Close(file);
    }
    return 0;
}
