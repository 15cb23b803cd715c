/*
 * Works out where a scripted player should click in a running level. An object is looked up by
 * name or, without one, by asking the task list which visible object it would take now; the
 * object's bounds are then scanned for a pixel where the game's own hit test returns that very
 * object. Everything is read from the level on top at the moment of the call, and nothing is kept
 * between calls except the names gathered in the caller's set.
 */
#include "LevelFinds.h"

#include "RunSteps.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/Interface.h"
#include "gui/render/PersonRenderer.h"
#include "gui/render/SceneRenderers.h"
#include "gui/render/Tooltip_Text_Button.h"
#include "logic/Game.h"
#include "logic/LevelObjsIndex.h"
#include "logic/MaterialObj.h"
#include "logic/Shape.h"
#include "logic/TasksList.h"

namespace maintest {

namespace gui = vantr::game::gui;
using vantr::game::logic::MaterialObj;

bool takes_in_turn(const vantr::game::logic::TasksList& list, const MaterialObj& obj)
{
    if (!list.accepts(obj))
        return false;
    // A group is taken in ascending order of its elements.
    const vantr::game::logic::TasksList::IndexSet& group = list.output_group_1_cur();
    // With elements 3 and 5 in the group, an object shown for 5 is accepted by the list but still
    // refused here until 3 has left the group.
    return group.empty() || list.shown_element(obj) == *group.begin();
}

std::shared_ptr<MaterialObj> find_obj(const vantr::game::logic::Game& game, const std::string& name)
{
    // A named object is returned as found: neither its visibility nor the task list's wishes are
    // checked on this path.
    if (!name.empty())
        return game.find_material_obj_by_name(name);
    const std::shared_ptr<vantr::game::logic::TasksList>& list = game.tasks_list();
    if (!list || list->output_group_0_due())
        return nullptr;
    for (const auto& obj : game.objs())
        if (auto material = std::dynamic_pointer_cast<MaterialObj>(obj))
            if (material->position().visible() && takes_in_turn(*list, *material))
                return material;
    return nullptr;
}

vantr::math::Point2<int> point_on(vantr::game::GameApp& app, const std::string& name, std::set<std::string>& picked)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    if (!level)
        return {0, 0};
    const vantr::game::logic::Game& game = level->desktop().game();
    const std::shared_ptr<MaterialObj> obj = find_obj(game, name);
    if (!obj || !obj->shape())
        return {0, 0};
    // A set holds the name once however often the object is asked for; `click_on` alone asks for
    // its place three times per click. The name goes in before the point is sought, so it is there
    // even when (0, 0) comes back.
    picked.insert(obj->name());
    return point_on(*level, *obj);
}

vantr::math::Point2<int> point_on(gui::GameScreen& level, const MaterialObj& obj)
{
    const vantr::game::logic::Game& game = level.desktop().game();
    if (!obj.shape())
        return {0, 0};
    // The panel takes the clicks on its own pixels.
    const gui::Interface& panel = *level.desktop().interface();
    const vantr::math::Box2<float> box = obj.shape()->bounds();
    // The bounds are cut to whole pixels: a box from 10.6 to 20.6 is tried at x 10 to 19.
    // Comparing addresses, not names, makes sure the hit is this object and not a namesake lying
    // over it.
    for (int y = int(box.top); y < int(box.bottom); ++y)
        for (int x = int(box.left); x < int(box.right); ++x)
            if (x >= 0 && y >= 0 && x < 1024 && y < 768 && !panel.is_opaque_at({x, y}) &&
                game.objs_index().top_obj_at(game, {float(x), float(y)}).lock().get() == &obj)
                return {x, y};
    return {0, 0};
}

// The button of the keeper's question while she asks it; null otherwise.
const vantr::lumora::Control* keepers_button(vantr::game::gui::GameScreen& level)
{
    // A person without a tooltip gives a null pointer, which the inner cast passes on as null, so
    // the search simply goes on. The result does not own the button.
    for (const auto& renderer : level.desktop().scene_renderers().list())
        if (const auto* person = dynamic_cast<const gui::PersonRenderer*>(renderer.get()))
            if (const auto* question =
                    dynamic_cast<const vantr::game::lib::Tooltip_Text_Button*>(person->tooltip().get()))
                return &question->button();
    return nullptr;
}

} // namespace maintest
