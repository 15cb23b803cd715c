#pragma once

#include "minigames/walk/WallSegment.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::walk {

class WalkEnemyPath;

// The two object-stream files of a walk game's folder: "obstacles.dat", the
// walls, and "enemies.dat", the patrol paths. Loading answers false, with
// the list untouched, when the file is not there; a damaged file throws
// vantr::io::Failure naming it and leaves the list untouched. Saving writes
// a temporary file renamed over the old one, and throws vantr::io::Failure
// naming the file (which then keeps its old content) when that fails.
class WalkDataFiles
{
public:
    using Paths = std::vector<std::shared_ptr<WalkEnemyPath>>;

    // A first byte 0 marks the older layout: plain wall lines, all opaque.
    static bool load_obstacles(const std::string& path, std::vector<WallSegment>& segments);
    static void save_obstacles(const std::string& path, const std::vector<WallSegment>& segments);
    static bool load_enemies(const std::string& path, Paths& paths);
    static void save_enemies(const std::string& path, const Paths& paths);
};

} // namespace vantr::walk
