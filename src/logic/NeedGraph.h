#pragma once

#include <vector>

namespace vantr::game::logic {

// A group need as nodes of the keys fill check's matching: the objects the
// keys generator surely places, those it may place, and how many of the
// latter it places.
struct NeedGraph
{
    std::vector<int> sure;
    std::vector<int> possible;
    int pick_count = 0;
};

} // namespace vantr::game::logic
