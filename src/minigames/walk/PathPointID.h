#pragma once

#include <memory>

namespace vantr::walk {

class WalkEnemyPath;

// A point of an enemy path named by its path and index; no selection while
// the path is empty or gone.
struct PathPointID
{
    std::weak_ptr<WalkEnemyPath> path;
    int point_index = 0;
};

} // namespace vantr::walk
