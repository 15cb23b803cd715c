#pragma once

#include "vantr/Point2.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::game::core {
class SingleSession;
}

namespace Vorn {
class Color;
}

namespace vantr::lumora {
class Tooltip;
}

namespace vantr::game::logic {
struct GameActionAnimation;
struct GameActionCreateTooltip;
class MaterialObj;
class Person;
}

namespace vantr::game::gui {

class BasicGameRenderer;
class FairyRenderer;
class GameDesktop;
class Ghost;
class GhostRenderer;
class Interface;
class Lighting;
class ObjRenderer;
class SessionControllerBase;
class Tutor;

// Where the level desktop gets the parts it does not build itself: the
// panel, the tutor, the lighting layer and the scene's renderers. A part
// answered by null is not in the game: the desktop runs without it. A level
// cannot run without its objects' renderers (their shapes are the logic's
// hit tests), so no level screen is built while there are none. Tests
// install their own.
class LevelScreenParts
{
public:
    virtual ~LevelScreenParts() = default;

    // The parts in use: the installed ones, else the game's own.
    static LevelScreenParts& current();
    // Puts `parts` in place (null: the game's own again) and returns the
    // ones it replaces.
    static LevelScreenParts* install(LevelScreenParts* parts);

    // Whether `obj_renderer` makes the renderers of level objects.
    virtual bool has_obj_renderers() const;

    virtual std::unique_ptr<Interface> make_interface(GameDesktop& desktop, core::SingleSession& session);
    virtual std::unique_ptr<Tutor> make_tutor(SessionControllerBase* controller, GameDesktop& desktop);
    virtual std::unique_ptr<Lighting> make_lighting(GameDesktop& desktop);
    virtual std::shared_ptr<BasicGameRenderer> obj_renderer(GameDesktop& desktop,
                                                            const std::shared_ptr<logic::MaterialObj>& obj);
    virtual std::shared_ptr<BasicGameRenderer> person_renderer(GameDesktop& desktop,
                                                               const std::shared_ptr<logic::Person>& person);
    virtual std::shared_ptr<GhostRenderer> ghost_renderer(GameDesktop& desktop, std::shared_ptr<Ghost> ghost);
    virtual std::shared_ptr<FairyRenderer> fairy_renderer(GameDesktop& desktop);

    // The renderers the answers to game actions put on the scene.
    // A purse that counts `amount` coins into the score as it finishes.
    virtual std::shared_ptr<BasicGameRenderer> purse_renderer(GameDesktop& desktop, int amount);
    virtual std::shared_ptr<BasicGameRenderer> animation_renderer(GameDesktop& desktop,
                                                                  const logic::GameActionAnimation& animation);
    // The stars over a taken object, from its current image and position.
    virtual std::shared_ptr<BasicGameRenderer> take_obj_effect(GameDesktop& desktop, ObjRenderer& renderer);
    // The brush take effect of the skin element at `skin_path`.
    virtual std::shared_ptr<BasicGameRenderer> brush_take_effect(GameDesktop& desktop, ObjRenderer& renderer,
                                                                 const std::string& skin_path);
    // The stars over an unlocked object; `on_complete` is told as they end.
    virtual std::shared_ptr<BasicGameRenderer> open_obj_effect(GameDesktop& desktop, ObjRenderer& renderer,
                                                               std::function<void()> on_complete);
    virtual std::shared_ptr<BasicGameRenderer> score_popup(GameDesktop& desktop, int amount,
                                                           const math::Point2<float>& at);
    // One line of text in the font at the main skin's `font_path`.
    virtual std::shared_ptr<BasicGameRenderer> text_renderer(GameDesktop& desktop, const math::Point2<float>& at,
                                                             const std::wstring& text, const std::string& font_path,
                                                             const Vorn::Color& color);
    virtual std::shared_ptr<BasicGameRenderer> tooltip_renderer(GameDesktop& desktop,
                                                                const logic::GameActionCreateTooltip& tooltip);
    // Places a tooltip control beside the pointer.
    virtual void place_tooltip(lumora::Tooltip& tooltip, const math::Point2<int>& pointer);
};

} // namespace vantr::game::gui
