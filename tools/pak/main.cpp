// Packs a folder into an archive that the game mounts at start-up:
//   pak <archive> <folder> [<name prefix>]
// Each file is stored as <name prefix>\<path inside the folder>; the game
// looks files up by their paths relative to its own folder, so packing the
// data folder is "pak main.pak <game>/data data".

#include "framework/resources/PakWriter.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: pak <archive> <folder> [<name prefix>]\n");
        return 2;
    }
    try {
        Vorn::PakWriter writer;
        const size_t count = writer.AddFolder(argv[2], argc == 4 ? argv[3] : "");
        writer.Save(argv[1]);
        std::printf("%zu files packed into %s\n", count, argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pak: %s\n", error.what());
        return 1;
    }
}
