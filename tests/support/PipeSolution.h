#pragma once

// The solution of the demo pipe game "pipe_1", shared by the tests that
// play it: in its host alone and end to end from the main menu.

#include "vantr/Point2.h"

#include <set>
#include <vector>

namespace testsupport {

// The board of "pipe_1": 5 x 5 cells of 64 pixels from (352, 224); the
// middle of a (column, row) cell on the screen.
inline vantr::math::Point2<int> pipe_cell_centre(vantr::math::Point2<int> cell)
{
    return {352 + cell.x * 64 + 32, 224 + cell.y * 64 + 32};
}

// (column, row) and the orientations that carry the water there: a tap at
// (0, 0) into the basin at (4, 2), and a tap at (0, 4) into the one at (2, 4).
struct PipeSolution
{
    vantr::math::Point2<int> cell;
    std::set<int> orientations;
};
inline const std::vector<PipeSolution> kPipeSolution = {
    {{1, 0}, {1, 3}}, {{2, 0}, {1, 3}}, {{3, 0}, {2}}, {{3, 2}, {0}},
    {{0, 3}, {0, 2}}, {{0, 2}, {1}}, {{1, 2}, {1, 3}}, {{2, 2}, {2}}, {{2, 3}, {0, 2}},
};

} // namespace testsupport
