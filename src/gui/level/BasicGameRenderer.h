#pragma once

#include "gui/BasicRenderer.h"

#include <memory>

namespace vantr::game::logic {
class Obj;
}

namespace vantr::game::gui {

// A renderer of the level scene, built over the level desktop: the level's
// objects and persons, the effects, coins, texts, tooltips, the fairy and
// the ghosts. The desktop matches renderers to objects through the game
// object and hides the effects (not game renderers) while the level is
// paused.
class BasicGameRenderer : public BasicRenderer
{
public:
    // Empty for renderers of no object, or once the object is gone.
    virtual std::weak_ptr<logic::Obj> game_object() const { return {}; }
    virtual bool is_game_renderer() const { return false; }
};

} // namespace vantr::game::gui
