#pragma once

#include "vantr/Point2.h"

#include <cstdint>

namespace vantr::game::logic {

// An area given by three corners (the skin's "p0", "p1", "p2"); the fourth
// completes the parallelogram.
struct Parallelogram
{
    std::uint8_t empty = 1;
    math::Point2<float> p0, p1, p2, p3;

    void clear() { empty = 1; }
    void set(const math::Point2<float>& a, const math::Point2<float>& b, const math::Point2<float>& c)
    {
        p0 = a;
        p1 = b;
        p2 = c;
        p3 = a + (c - b);
        empty = 0;
    }
};

} // namespace vantr::game::logic
