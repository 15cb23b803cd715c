#pragma once

#include "gui/render/BasicRenderer.h"

#include <memory>

namespace vantr::game::logic {
class Obj;
}

namespace vantr::game::gui {

class GameDesktop;

// A renderer of the level scene, built over the level desktop: the level's
// objects and persons, the effects, coins, texts, tooltips, the fairy and
// the ghosts. The desktop matches renderers to objects through the game
// object and, while the level is paused, draws only those drawn while
// paused (the effects stand still and hide).
class BasicGameRenderer : public BasicRenderer
{
public:
    // The desktop outlives its renderers; null only for test doubles.
    explicit BasicGameRenderer(GameDesktop* desktop = nullptr, int level = 0)
        : BasicRenderer(level), desktop(desktop)
    {
    }

    // Empty for renderers of no object, or once the object is gone.
    virtual std::weak_ptr<logic::Obj> game_object() const { return {}; }
    virtual bool drawn_while_paused() const = 0;

    GameDesktop* desktop;
};

} // namespace vantr::game::gui
