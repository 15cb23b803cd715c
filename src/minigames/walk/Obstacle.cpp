/*
 * Tries a path against this obstacle on a copy, because intersect() moves the path's end.
 */
#include "minigames/walk/Obstacle.h"

#include "minigames/walk/Path.h"

namespace vantr::walk {

bool Obstacle::lets_path_through(const Path& path, float x) const
{
    const std::shared_ptr<Path> clipped = path.copy();
    clipped->intersect(*this, x);
    return !clipped->is_degenerate();
}

} // namespace vantr::walk
