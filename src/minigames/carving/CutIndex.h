#pragma once

#include "vantr/Point2.h"

#include <map>
#include <utility>
#include <vector>

namespace vantr::carving {

// The cuts one instrument made, each a one-pixel box at a point of the work
// piece, numbered 0, 1, 2, ... in the order they were made. Cuts are kept
// ordered by column, then row, so a box query visits only its own columns.
class CutIndex
{
public:
    // False (and nothing added) when there is a cut at the point already.
    bool add(const math::Point2<int>& point);
    // The numbers of the cuts inside the box (left and top inside, right and
    // bottom outside), ordered by position.
    std::vector<int> query(int left, int top, int right, int bottom) const;
    int size() const;

private:
    // Cut numbers by (column, row).
    std::map<std::pair<int, int>, int> m_by_position;
};

} // namespace vantr::carving
