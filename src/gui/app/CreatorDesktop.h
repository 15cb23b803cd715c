#pragma once

#include "logic/GameCreator.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace vantr::game::core {
class SingleSession;
}

namespace vantr::game::logic {
class Game;
class GameAction;
class MaterialObj;
class Obj;
class Shape;
}

namespace vantr::game::gui {

// What the game creator needs of the level screen's desktop: the level it
// runs and the desktop's answers to the logic's callbacks. The creator hands
// the logic callables bound to these, so the logic never sees a screen.
class CreatorDesktop
{
public:
    virtual ~CreatorDesktop() = default;

    virtual logic::Game& game() = 0;
    virtual core::SingleSession& session() = 0;
    // The levels folder, "/" and the level's file name.
    virtual std::string level_path() const = 0;

    // Builds the object's renderers.
    virtual void on_obj_added(std::weak_ptr<logic::Obj> obj) = 0;
    // Drops the object's renderers and builds them anew.
    virtual void on_obj_changed(logic::Obj& obj) = 0;
    virtual void on_obj_removed(std::weak_ptr<logic::Obj> obj) = 0;
    virtual void on_game_action(std::shared_ptr<logic::GameAction> action) = 0;
    virtual math::Point2<float> cursor_position_f() const = 0;
    // Fails hard for an object without renderer.
    virtual std::shared_ptr<logic::Shape> obj_shape_function(logic::MaterialObj* obj) = 0;
    virtual logic::GameCreator::ImageParams image_params(const std::string& presentation_name) = 0;
    // Each gives the name read, empty when the file cannot be loaded.
    virtual std::string load_presentation_data(const std::string& obj_name, const std::string& file,
                                               const std::string& key) = 0;
    virtual std::string load_dyn_obj_data(const std::string& file, const std::string& key) = 0;
    virtual std::string load_static_obj_data(const std::string& file, const std::string& key) = 0;
};

} // namespace vantr::game::gui
