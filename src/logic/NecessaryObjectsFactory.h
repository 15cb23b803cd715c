#pragma once

#include "logic/NecessaryObjects.h"

#include <memory>

namespace vantr::game::logic {

// The generator of a play mode (PlayMode) as a level file's play parameters
// name it: the pairs generator takes the task mode, the images generator
// the image type; the other modes ignore both. Null for a value outside
// the play modes.
std::shared_ptr<NecessaryObjects> create_necessary_objects(int play_mode, int task_mode, int image_type);

} // namespace vantr::game::logic
