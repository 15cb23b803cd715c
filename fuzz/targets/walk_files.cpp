// The walk game's wall and path files ("obstacles.dat", "enemies.dat"),
// each read from the input as the game reads them at its start: a damaged
// file is refused with the failure that names it, and what was read must
// write again.
#include "support/FuzzInput.h"

#include "minigames/walk/WalkDataFiles.h"
#include "minigames/walk/WalkEnemyPath.h"
#include "vantr/Failure.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using vantr::walk::WalkDataFiles;
    std::vector<vantr::walk::WallSegment> walls;
    WalkDataFiles::Paths paths;
    try {
        WalkDataFiles::load_obstacles(fuzzsupport::InputFile(data, size, "obstacles.dat"), walls);
    } catch (const vantr::io::Failure&) {
    }
    try {
        WalkDataFiles::load_enemies(fuzzsupport::InputFile(data, size, "enemies.dat"), paths);
    } catch (const vantr::io::Failure&) {
    }
    const uint8_t none = 0;
    const std::string written = fuzzsupport::InputFile(&none, 0, "written.dat");
    WalkDataFiles::save_obstacles(written, walls);
    WalkDataFiles::save_enemies(written, paths);
    return 0;
}
