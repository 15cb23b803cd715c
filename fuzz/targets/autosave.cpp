// A level's automatic save, "saves/autosave/<player>/level_<id>", read as
// the level screen reads it when the level starts again; a game restored
// from it is then played as a player plays it (the view scrolled one way
// and back, the pointer over each object and clicked there and beside it,
// a tip used, each step followed by an update and by what the level
// screen's drawing asks of the level) and saved again, as the level screen
// does when it is left. A list counting what is left to find never counts
// more than the level has objects: more would never come down to none.
#include "core/LevelAutosave.h"
#include "core/LevelLocation.h"
#include "gui/level/LevelPosition.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/Plane.h"
#include "logic/Shape.h"
#include "logic/TasksListDifferences.h"
#include "logic/TasksListPairs.h"
#include "logic/TestLevel.h"
#include "support/FuzzPlayer.h"
#include "vantr/OStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vantr::game::logic::Game;
using vantr::game::logic::MaterialObj;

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

std::vector<std::shared_ptr<MaterialObj>> material_objs(const Game& game)
{
    std::vector<std::shared_ptr<MaterialObj>> found;
    for (const auto& obj : game.objs())
        if (auto material = std::dynamic_pointer_cast<MaterialObj>(obj))
            found.push_back(std::move(material));
    return found;
}

// What a frame of the level screen reads of the level: the planes where
// they stand, and each object's picture, shape and place on the screen.
float draw(const Game& game)
{
    float sum = 0.0f;  // kept, so that nothing read is left out
    for (std::size_t i = 0; i < game.planes().size(); ++i)
        sum += game.planes().plane(unsigned(i))->position().x;
    for (const auto& obj : material_objs(game)) {
        const vantr::math::Point2<float> at =
            vantr::game::gui::object_position(game, obj->position(), obj->presentation_curr_name(), {0.0f, 0.0f});
        sum += at.x + obj->bounds_in_plane().left;
        if (const auto shape = obj->shape())
            sum += shape->bounds().left;
    }
    return sum;
}

// The count left of a list of differences or of pairs by count; 0 for
// other lists, which count nothing.
int count_left(const Game& game)
{
    const auto* list = game.tasks_list().get();
    if (const auto* differences = dynamic_cast<const vantr::game::logic::TasksListDifferences*>(list))
        return differences->num_left();
    if (const auto* pairs = dynamic_cast<const vantr::game::logic::TasksListPairs*>(list); pairs && pairs->task_mode() != 0)
        return pairs->num_left();
    return 0;
}

void step(Game& game, float& drawn)
{
    game.update(0.1f);
    drawn += draw(game);
}

void play(Game& game, logic_test::TestGameCreator& creator)
{
    float drawn = 0.0f;
    step(game, drawn);
    for (const float distance : {600.0f, -1200.0f, 600.0f}) {
        game.scroll_planes(distance);
        step(game, drawn);
    }
    for (const auto& obj : material_objs(game)) {
        const vantr::math::Point2<float> at = vantr::game::gui::level_position(game, obj->position());
        for (const vantr::math::Point2<float>& where : {at, vantr::math::Point2<float>(at.x + 40.0f, at.y)}) {
            creator.cursor = where;
            step(game, drawn);
            game.click();
            step(game, drawn);
        }
    }
    game.use_tip();
    step(game, drawn);
    volatile float kept = drawn;
    (void)kept;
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
    Game restored;
    if (vantr::game::core::LevelAutosave::read(world.session(), location, restored, creator)) {
        if (count_left(restored) > int(material_objs(restored).size()))
            std::abort();
        play(restored, creator);
        std::stringbuf buffer;
        vantr::io::OStream out(&buffer);
        restored.save(out);
    }
    world.session().remove_autosave(location.id);
    return 0;
}
