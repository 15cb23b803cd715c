#include "minigames/walk/ObstacleIndex.h"

#include <algorithm>
#include <cmath>

namespace vantr::walk {

long long ObstacleIndex::Level::row(float y) const
{
    // Walls read from a file may lie anywhere, or nowhere (a wall of zero
    // length has no direction): rows stay within what the key can hold.
    constexpr float kFarthest = 1e15f;
    const float row = std::trunc(y / row_height);
    if (std::isnan(row))
        return 0;
    return static_cast<long long>(std::clamp(row, -kFarthest, kFarthest));
}

void ObstacleIndex::clear()
{
    m_levels.clear();
}

void ObstacleIndex::insert(const BoxF& box, const std::shared_ptr<Obstacle>& obstacle)
{
    float size_class = 1;
    while (size_class < box.ly())
        size_class *= 2;
    Level& level = m_levels[size_class];
    level.max_width = std::max(level.max_width, box.lx());
    level.max_height = std::max(level.max_height, box.ly());
    level.entries.emplace(Key{level.row(box.top), box.left}, Entry{box, obstacle});
}

void ObstacleIndex::query(const BoxF& box, const std::function<void(const std::shared_ptr<Obstacle>&)>& report) const
{
    for (const auto& [size_class, level] : m_levels) {
        // A box starting up to the largest size before the query box may
        // still reach into it.
        const float left = box.left - level.max_width;
        const float top = box.top - level.max_height;
        const long long last_row = level.row(box.bottom);
        auto it = level.entries.lower_bound({level.row(top), left});
        while (it != level.entries.end() && it->first.first <= last_row) {
            const auto [row, x] = it->first;
            if (x < left) {
                it = level.entries.lower_bound({row, left});
            } else if (x >= box.right) {
                it = level.entries.lower_bound({row + 1, left});
            } else {
                const BoxF& found = it->second.box;
                if (box.left < found.right && box.top < found.bottom && box.bottom > found.top)
                    report(it->second.obstacle);
                ++it;
            }
        }
    }
}

} // namespace vantr::walk
