#include "core/LevelAutosave.h"

#include "core/LevelLocation.h"
#include "core/PlayerFile.h"
#include "core/SingleSession.h"
#include "logic/Game.h"
#include "vantr/AbstractFile.h"
#include "vantr/Failure.h"
#include "vantr/File.h"
#include "vantr/IArcStream.h"
#include "vantr/OStream.h"
#include "vantr/LogChannel.h"

#include <exception>
#include <ostream>

namespace vantr::game::core {

bool LevelAutosave::write(SingleSession& session, const LevelLocation& location, logic::Game& game)
{
    const std::string target = session.autosave_path(location.id);
    if (target.empty())
        return false;
    try {
        PlayerFile::save(target, [&](io::OStream& out) {
            out.write_pod1(std::uint8_t{0});
            location.write(out);
            game.save(out);
        });
        return true;
    } catch (const std::exception& error) {
        LogChannel::unnamed_error().entry() << error.what() << std::endl;
        return false;
    }
}

bool LevelAutosave::read(SingleSession& session, const LevelLocation& level, logic::Game& game,
                         logic::GameCreator& creator, std::optional<lumora::DamagedFile>* damage)
{
    const std::string path = session.autosave_path(level.id);
    if (path.empty() || !File::exists(path))
        return false;
    io::IArcStream in;
    std::int64_t game_state_at = -1;
    try {
        in.open(path, AbstractFile::kIn | AbstractFile::kBinary, io::Stream::kDefaultExceptions);
        std::uint8_t version = 0;
        in.read_pod1(version);
        LevelLocation saved;
        saved.read(in);
        // A save copied or renamed by hand would start another level under
        // this one's name.
        if (saved.id != level.id)
            throw io::Failure(("the save is of level '" + std::string(saved.id.c_str()) + "', not of '" +
                               level.id.c_str() + "'")
                                  .c_str());
        game_state_at = in.tell();
        game.init(creator, &in);
        return true;
    } catch (const std::exception& error) {
        game.clear();
        // The level's own data files are read before the saved state: a
        // fault met there, with nothing of the state read, is the data's.
        // The save stays as it is for a start that has the data, and the
        // level cannot start anew without it either.
        if (game_state_at >= 0 && in.tell() == game_state_at)
            throw;
        const std::string copy = PlayerFile::keep_damaged(path, error.what(), ".damaged");
        if (damage)
            *damage = lumora::DamagedFile{.kind = kDamagedKind, .path = path, .copy = copy, .level = level.name};
        return false;
    }
}

} // namespace vantr::game::core
