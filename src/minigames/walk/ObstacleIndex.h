#pragma once

#include "minigames/walk/WalkGeometry.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace vantr::walk {

class Obstacle;

// Obstacles by bounding box, so that a movement meets only those near it.
// Boxes are grouped by height into levels (powers of two from 1); each
// level orders its boxes by row of their top and then by left edge.
class ObstacleIndex
{
public:
    void clear();
    void insert(const BoxF& box, const std::shared_ptr<Obstacle>& obstacle);
    // Every obstacle whose box overlaps `box` (edges that only touch do not).
    void query(const BoxF& box, const std::function<void(const std::shared_ptr<Obstacle>&)>& report) const;

private:
    struct Entry
    {
        BoxF box;
        std::shared_ptr<Obstacle> obstacle;
    };
    using Key = std::pair<long long, float>;

    struct Level
    {
        float max_width = 0;
        float max_height = 0;
        float row_height = 1;
        std::multimap<Key, Entry> entries;

        long long row(float y) const;
    };

    std::map<float, Level> m_levels;
};

} // namespace vantr::walk
