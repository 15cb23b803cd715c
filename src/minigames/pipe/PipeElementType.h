#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantr::pipe {

// One kind of pipe piece as the catalogue gives it, in its own orientation.
// Sides: 0 up, 1 right, 2 down, 3 left.
struct PipeElementType
{
    std::string name;
    int rows_in_animations = 0;
    float animation_time = 0;
    // Water entering at one side of a pair leaves at the other.
    std::vector<std::pair<int, int>> passages;
    // Ends where water enters or leaves the pipe system.
    std::vector<int> open_ends;
};

} // namespace vantr::pipe
