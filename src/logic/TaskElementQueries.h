#pragma once

#include <string>

namespace vantr::game::logic {

class Game;
class TasksList;

// The catalogue presentation whose image the in-level panel draws for the
// element: the first object of the level matching it gives it (titles,
// groups), or the element names it (images); empty for pairs, differences
// and an index out of range.
std::string element_presentation_name(Game& game, const TasksList& task_list, unsigned element_index);

// Developer shortcut while cheating: hands the first object of the level
// matching the element (titles, images) to the game's take.
void take_element_obj(Game& game, const TasksList& task_list, unsigned element_index);

} // namespace vantr::game::logic
