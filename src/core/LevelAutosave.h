#pragma once

#include "lumora/DamagedFile.h"

#include <optional>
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

    // When `level` has an automatic save: restores the game from it (set up
    // by `creator`) and answers true. The level stays the one asked for:
    // the folder and the name the save repeats are not taken, so a save
    // edited by hand cannot make the level read another level's files. A
    // save that cannot be read, or that is of another level, is logged and
    // kept as ".damaged", and the game cleared; `damage`, when given, then
    // tells the save and its copy (kind kDamagedKind). When the level's own
    // data cannot be read, the data's error is thrown, the game cleared. The
    // save itself stays: the level screen removes it once a start has tried
    // it.
    static bool read(SingleSession& session, const LevelLocation& level, logic::Game& game,
                     logic::GameCreator& creator, std::optional<lumora::DamagedFile>* damage = nullptr);

    static constexpr const char* kDamagedKind = "level_save";
};

} // namespace vantr::game::core
