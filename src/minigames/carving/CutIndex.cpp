#include "minigames/carving/CutIndex.h"

#include <limits>

namespace vantr::carving {

bool CutIndex::add(const math::Point2<int>& point)
{
    const bool added = m_by_position.emplace(std::pair{point.x, point.y}, int(m_points.size())).second;
    if (added)
        m_points.push_back(point);
    return added;
}

bool CutIndex::contains(const math::Point2<int>& point) const
{
    return m_by_position.count({point.x, point.y}) != 0;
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
    return int(m_points.size());
}

const math::Point2<int>& CutIndex::point(int number) const
{
    return m_points.at(std::size_t(number));
}

} // namespace vantr::carving
