#pragma once

// Steps of the second chapter's recorded run: the start state it plays
// from, and the quick way through what the run does not play for real.

#include "CampaignSteps.h"
#include "InputScript.h"
#include "MiniGameSeen.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace maintest {

// The player's name in the folder the first chapter's playthrough leaves.
inline constexpr char kSecondChapterPlayer[] = "Ann";

// Puts the files of the folder in place as the game's player folder of
// this process, for a run recorded from there.
void restore_player_folder(const std::filesystem::path& from);

// A wait that plays on by itself until `done` holds: the tutor's lessons
// closed with OK, levels and mini-games completed by the developer's key,
// their notices continued, dialogues answered with their first answer,
// scenario pictures and comics paged through. The input goes out as a
// player's would, a gesture a few updates apart, and only once the top
// screen has stood still for a while.
// With `find` the hidden-object levels are played for real: each click on
// an object the task list asks for (a pair's second object of the first
// one's title), and the keeper's question answered when she asks; before
// the finds, a click wherever `first` points while it points somewhere
// (not (0, 0)): what the level needs done before its search.
InputScript::Condition quick_play_until(InputScript::Condition done, bool find = false,
                                        InputScript::Where first = nullptr);

// Where a click goes next in a game of pieces turned by clicks: nowhere
// yet while a piece still moves, aside once the piece lies right.
struct NextTurn
{
    bool ready = false;
    vantr::math::Point2<int> at;
};
// For each of `pieces` pieces, `turns` clicks where `next` says (given the
// piece's index), each once it is ready.
InputScript& turn_pieces(InputScript& script, int pieces, int turns, std::function<NextTurn(vantr::game::GameApp&, int)> next);

// Whether the host on top shows the mini-game of that type ("pipe", ...).
bool shows_mini_game(vantr::game::GameApp& app, const std::string& type);

// The rotation puzzle's tiles turned the right way round by clicks.
InputScript& solve_the_rotation_puzzle(InputScript& script);
// The sight of its picture whole: every tile the right way round.
InputScript::Condition rotation_puzzle_seen_solved(std::shared_ptr<MiniGameSeen> seen);

// The map on top, its buttons faded in, the level open to play.
InputScript::Condition map_with_open(const std::string& level_id);
// From the map to the main menu, and out through its close question: the
// run's end.
InputScript& close_the_game(InputScript& script);

} // namespace maintest
