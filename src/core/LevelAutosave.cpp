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

bool LevelAutosave::read(SingleSession& session, LevelLocation& location, logic::Game& game,
                         logic::GameCreator& creator)
{
    const std::string path = session.autosave_path(location.id);
    if (path.empty() || !File::exists(path))
        return false;
    const LevelLocation before = location;
    bool loaded = false;
    try {
        io::IArcStream in;
        in.open(path, AbstractFile::kIn | AbstractFile::kBinary, io::Stream::kDefaultExceptions);
        std::uint8_t version = 0;
        in.read_pod1(version);
        location.read(in);
        // A save copied or renamed by hand would start another level under
        // this one's name.
        if (location.id != before.id)
            throw io::Failure(("the save is of level '" + std::string(location.id.c_str()) + "', not of '" +
                               before.id.c_str() + "'")
                                  .c_str());
        game.init(creator, &in);
        loaded = true;
    } catch (const std::exception& error) {
        PlayerFile::keep_damaged(path, error.what(), ".damaged");
        location = before;
        game.clear();
    }
    File::remove(path);
    return loaded;
}

} // namespace vantr::game::core
