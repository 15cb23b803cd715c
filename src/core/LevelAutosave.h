#pragma once

#include <string>

namespace vantr::game::logic {
class Game;
class GameCreator;
}

namespace vantr::game::core {

class SingleSession;
struct LevelLocation;

// The automatic save of a running level, so that a level that was left can
// be continued: the level screen writes it with its level state and reads
// it when the level starts again. One file per player and level
// (SingleSession::autosave_path), an object stream: version byte 0, the
// level location, then the game.
class LevelAutosave
{
public:
    // Replaces the level's automatic save in one step; on a failure the
    // error is logged, the previous save stays and the answer is false.
    static bool write(SingleSession& session, const LevelLocation& location, logic::Game& game);

    // When the level of `location` has an automatic save: reads the location
    // and restores the game from it (set up by `creator`) and answers true.
    // A save that cannot be read, or that is of another level, is logged and
    // kept as ".damaged"; `location` is then as it was and the game cleared.
    // The save is deleted then too: a level starts from it once. When the
    // level's own data cannot be read, the save is left as it is and the
    // data's error is thrown, the game cleared.
    static bool read(SingleSession& session, LevelLocation& location, logic::Game& game, logic::GameCreator& creator);
};

} // namespace vantr::game::core
