#pragma once

#include "vantr/Point2.h"

#include <memory>

namespace vantr::gears {

class Gear;

// What a driven gear knows of one gear that drives it: whether their teeth
// have engaged, and the last tooth offsets it saw, to tell when the driver's
// tooth has passed the gap it was heading for.
struct GearContact
{
    // The value of `last_from` and `last_to` before the first update.
    static constexpr float kNever = 3.1415927f;

    bool engaged = false;
    bool toward = false;
    std::weak_ptr<Gear> other;
    // Where the other gear stood when the record was made.
    math::Point2<float> other_position;
    float last_from = kNever;
    float last_to = kNever;
};

} // namespace vantr::gears
