#pragma once

#include <string>

namespace vantr::game::logic {

// One element of an images task: a catalogue presentation as it lies in the
// scene, turned and mirrored as placed.
struct ImageTaskItem
{
    std::string presentation_name;
    float angle = 0.0f;  // radians, 0 upright
    bool mirror_x = false;
    bool mirror_y = false;

    friend bool operator==(const ImageTaskItem&, const ImageTaskItem&) = default;
};

} // namespace vantr::game::logic
