// A level's automatic save, "saves/autosave/<player>/level_<id>", read as
// the level screen reads it when the level starts again; a game restored
// from it is played a few updates and saved again, as the level screen
// does when it is left.
#include "core/LevelAutosave.h"
#include "core/LevelLocation.h"
#include "logic/TestLevel.h"
#include "support/FuzzPlayer.h"
#include "vantr/OStream.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// A level of three objects, as its automatic saves were written from.
logic_test::TestLevel& level()
{
    static logic_test::TestLevel* made = [] {
        auto* made = new logic_test::TestLevel;
        made->place("cup", {100, 100});
        made->place("key", {300, 200});
        made->place("lamp", {500, 400}, 2);
        made->start();
        return made;
    }();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::FuzzPlayer& world = fuzzsupport::FuzzPlayer::get();
    const vantr::game::core::LevelLocation location{vantr::InternedString(std::string("0;2")),
                                                     "data/logic/levels/study", "study"};
    std::string path = world.session().autosave_path(location.id);
    std::replace(path.begin(), path.end(), '\\', '/');
    world.write(path.substr(world.folder().size()), data, size);

    logic_test::TestLevel& from = level();
    logic_test::TestGameCreator creator;
    creator.catalogue = from.creator.catalogue;
    creator.level = from.creator.level;
    vantr::game::logic::Game restored;
    if (vantr::game::core::LevelAutosave::read(world.session(), location, restored, creator)) {
        for (int tick = 0; tick < 3; ++tick)
            restored.update(0.1f);
        std::stringbuf buffer;
        vantr::io::OStream out(&buffer);
        restored.save(out);
    }
    world.session().remove_autosave(location.id);
    return 0;
}
