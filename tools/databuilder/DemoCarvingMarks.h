#pragma once

#include <utility>
#include <vector>

// The carving game's marks, per instrument, in pixels of the reference
// picture: the builder draws them into the instruments' marks pictures and
// the reference, the tests cut them. The work piece is twice the size of the
// reference.
constexpr int kDemoCarvingReferenceWidth = 200;
constexpr int kDemoCarvingReferenceHeight = 150;
constexpr int kDemoCarvingScale = 2;

inline const std::vector<std::vector<std::pair<int, int>>>& DemoCarvingMarks()
{
    static const std::vector<std::vector<std::pair<int, int>>> marks{
        {{40, 40}, {160, 40}, {40, 110}, {160, 110}},
        {{100, 35}, {75, 80}, {125, 80}},
    };
    return marks;
}
