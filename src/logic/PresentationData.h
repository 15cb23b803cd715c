#pragma once

#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace vantr::game::logic {

// How a catalogue object looks in one of its states, as far as the level
// logic reads it: whether it can be taken, how it is picked, what pairs it
// makes and whether it is a lamp.
class PresentationData
{
public:
    // A presentation that gives light: a lamp lit by a key item or by hand.
    struct LightSource
    {
        std::string fire_presentation;
        math::Point2<float> fire_point;
        std::string lighting_image;
        std::string turn_on_obj_key;  // empty: no item needed to light it
        bool turn_off_available = false;
    };

    bool takeable = true;
    bool take_by_box = false;
    std::shared_ptr<const LightSource> light_source;
    // What pairs are made of (the pairs task list compares them).
    std::string title;
    int number = 0;
};

} // namespace vantr::game::logic
