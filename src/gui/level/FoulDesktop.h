#pragma once

#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <memory>

namespace vantr::game::core {
class CampaignPlayer;
class Foul;
class SingleSession;
}

namespace vantr::game::logic {
class Game;
class GameAction;
}

namespace vantr::game::gui {

class CursorHideFoul;
class FoulBlot;
class Ghost;
class ImageCache;
class ScreenSystem;

// What the fouls need of the level desktop: its level, its clock, the
// scene's box and pointer, and the few changes a foul makes to the scene.
// The level desktop implements it; tests put a small double in its place.
class FoulDesktop
{
public:
    virtual ~FoulDesktop() = default;

    virtual logic::Game& game() = 0;
    virtual core::SingleSession& session() = 0;
    // The fouls this level starts: the game's own, the session's.
    virtual const core::Foul& foul();
    // The logged-in player's campaign state; null (logged) without one.
    virtual core::CampaignPlayer* player() = 0;
    virtual ScreenSystem* screen_system() const = 0;
    virtual ImageCache& image_cache() = 0;
    // Seconds of play: stands still while the level is paused.
    virtual float play_time() const = 0;
    // Answers the action as the logic's own are answered, publishing it.
    virtual void on_game_action(std::shared_ptr<logic::GameAction> action) = 0;
    // Where fouls move: the desktop without the panel.
    virtual math::Box2<int> scene_box() const = 0;
    virtual math::Point2<int> cursor_position() const = 0;
    // A foul on the scene refuses its clicks until it is over.
    virtual void set_scene_accepts_clicks(bool accepts) = 0;

    // The panel's last small ghost, handed over; null when it has none.
    virtual std::shared_ptr<Ghost> take_ghost() = 0;
    // Puts the ghost on the scene in a renderer of its own.
    virtual void add_ghost_renderer(std::shared_ptr<Ghost> ghost) = 0;
    // The desktop's blot foul and cursor-hide foul, one each per level.
    virtual FoulBlot& blot() = 0;
    virtual CursorHideFoul& cursor_hide() = 0;
};

} // namespace vantr::game::gui
