/*
 * Keeps one numbered cut per point in an ordered map and answers box queries by jumping over rows
 * outside the box.
 */
#include "minigames/carving/CutIndex.h"

#include <limits>

namespace vantr::carving {

bool CutIndex::add(const math::Point2<int>& point)
{
    // The size before insertion is the new cut's number.
    return m_by_position.emplace(std::pair{point.x, point.y}, size()).second;
}

std::vector<int> CutIndex::query(int left, int top, int right, int bottom) const
{
    std::vector<int> found;
    auto at = m_by_position.lower_bound({left, top});
    while (at != m_by_position.end() && at->first.first < right) {
        const auto [x, y] = at->first;
        if (y < top)
            at = m_by_position.lower_bound({x, top});
        else if (y >= bottom)
            at = m_by_position.upper_bound({x, std::numeric_limits<int>::max()});
        else
            found.push_back((at++)->second);
    }
    return found;
}

int CutIndex::size() const
{
    return int(m_by_position.size());
}

} // namespace vantr::carving
