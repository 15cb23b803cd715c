#pragma once

// Finds in a running level as a player makes them: the object the task
// list asks for, and a point where a click takes it.

#include "vantr/Point2.h"

#include <memory>
#include <set>
#include <string>

namespace vantr::lumora {
class Control;
}

namespace vantr::game {
class GameApp;
namespace gui {
class GameScreen;
}
namespace logic {
class Game;
class MaterialObj;
class TasksList;
}
}

namespace maintest {

// The level's object of that name; with no name, the first visible object
// the task list would take now. Null when there is none, or while the list
// is still to choose what it shows: the panel chooses as it draws, and a
// recording must not choose earlier.
std::shared_ptr<vantr::game::logic::MaterialObj> find_obj(const vantr::game::logic::Game& game,
                                                          const std::string& name);

// Whether taking the object now completes an element in turn: one the list
// accepts and, while a bonus group runs, the group's next one (the game
// holds any other take back for the player's confirmation).
bool takes_in_turn(const vantr::game::logic::TasksList& list, const vantr::game::logic::MaterialObj& obj);

// The first point of the object's bounds, row by row, where it is the
// first one a click finds, off the panel; (0, 0) when there is none.
vantr::math::Point2<int> point_on(vantr::game::gui::GameScreen& level, const vantr::game::logic::MaterialObj& obj);

// A point where the object is the first one a click finds, off the panel;
// (0, 0) when there is none (no level on top, the object gone or hidden).
// `picked` gathers the objects' names.
vantr::math::Point2<int> point_on(vantr::game::GameApp& app, const std::string& name, std::set<std::string>& picked);

// The button of the keeper's question while she asks it; null otherwise.
const vantr::lumora::Control* keepers_button(vantr::game::gui::GameScreen& level);

} // namespace maintest
