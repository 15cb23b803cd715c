#pragma once

#include "lumora/gui/ActivationResult.h"
#include "lumora/gui/HandlingResult.h"

namespace vantr::lumora::events {
class Event;
}

namespace vantr::game::gui {

class GameDesktop;
class SceneScroll;

// The level desktop's pointer and keys. A press on the scene goes first to
// the ghosts, then out as a click (action 24) that the fairy may claim,
// and reaches the logic only when no foul blocks the scene, the panel is
// not under the pointer, nobody claimed it and the pointer is shown. The
// arrows scroll, Escape opens the break menu, Space the pause; with the
// developer switch a few keys complete, fail, save or restore the level.
class DesktopInput
{
public:
    DesktopInput(GameDesktop& desktop, SceneScroll& scroll);

    lumora::ActivationResult activate(const lumora::events::Event& event) const;
    lumora::HandlingResult handle(const lumora::events::Event& event);

    // A left press on the scene in play mode.
    void scene_press();

private:
    void play_open_obj();
    lumora::HandlingResult key_press(int key);
    void developer_key(int key);

    GameDesktop& m_desktop;
    SceneScroll& m_scroll;
};

} // namespace vantr::game::gui
