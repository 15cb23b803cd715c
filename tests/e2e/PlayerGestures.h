#pragma once

// A player's longer mouse gestures in a recorded run (a held button drawn
// along a path, a piece carried and dropped), planned from the game's state
// when they are due and sent as window messages, one an update.

#include "InputScript.h"
#include "RunSteps.h"

#include "gui/MiniGameScreen.h"
#include "platform/window/WindowMessage.h"

#include <functional>
#include <vector>

namespace maintest {

using Gesture = std::vector<platform::WindowMessage>;
// The gesture to make now; empty while the game is not ready for it.
using GesturePlan = std::function<Gesture(vantr::game::GameApp&)>;

// A wait that asks `plan` each update until it gives a gesture, then sends
// it a message an update; it holds once the last message is sent.
InputScript::Condition send_gesture(GesturePlan plan);

// The pointer moved to the point, the left button held or not.
platform::WindowMessage pointer_at(vantr::math::Point2<int> at, bool held);
platform::WindowMessage button_down(vantr::math::Point2<int> at);
platform::WindowMessage button_up(vantr::math::Point2<int> at);

// Moves of the held pointer from `from` to `to` (not included), at most
// `step` pixels apart, appended to the gesture.
void pointer_path(Gesture& gesture, vantr::math::Point2<int> from, vantr::math::Point2<int> to, int step);

// A press at `from`, the held pointer carried to `to` and released there.
Gesture carried(vantr::math::Point2<int> from, vantr::math::Point2<int> to, int step);

// Whether the point lies on one of the host's own buttons shown over its
// game: a press there goes to the button.
bool on_host_button(vantr::game::GameApp& app, vantr::math::Point2<int> at);

// The mini-game of the host on top as its type; null under a notice or elsewhere.
template <class Game>
Game* shown_game(vantr::game::GameApp& app)
{
    vantr::game::gui::MiniGameScreen* host = top_as<vantr::game::gui::MiniGameScreen>(app);
    return host ? dynamic_cast<Game*>(&host->mini_game()) : nullptr;
}

} // namespace maintest
