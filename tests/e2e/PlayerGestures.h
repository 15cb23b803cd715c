#pragma once

// A player's longer mouse gestures in a recorded run (a held button drawn
// along a path, a piece carried and dropped), planned from the game's state
// when they are due and sent as window messages, one an update.

#include "InputScript.h"
#include "RunSteps.h"

#include "gui/minigames/MiniGameScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "platform/window/WindowMessage.h"

#include <functional>
#include <vector>

namespace maintest {

using Gesture = std::vector<platform::WindowMessage>;
// The gesture to make now; empty while the game is not ready for it.
using GesturePlan = std::function<Gesture(vantr::game::GameApp&)>;

// A wait that asks `plan` each update until it gives a gesture, then sends
// it a message an update; it holds once the last message is sent. A lesson
// of the tutor over the game is closed with OK before the plan is asked.
InputScript::Condition send_gesture(GesturePlan plan);
// The same for one gesture after another, each planned once the last is
// sent, until `done` holds.
InputScript::Condition send_gestures_until(GesturePlan plan, InputScript::Condition done);
// A wait until `done` holds that closes the tutor's lessons meanwhile.
InputScript::Condition closing_lessons_until(InputScript::Condition done);

// The pointer moved to the point, the left button held or not.
platform::WindowMessage pointer_at(vantr::math::Point2<int> at, bool held);
platform::WindowMessage button_down(vantr::math::Point2<int> at);
platform::WindowMessage button_up(vantr::math::Point2<int> at);

// Moves of the held pointer from `from` to `to` (not included), at most
// `step` pixels apart, appended to the gesture.
void pointer_path(Gesture& gesture, vantr::math::Point2<int> from, vantr::math::Point2<int> to, int step);

// The pointer moved to the point, the button pressed and let go there.
Gesture clicked_at(vantr::math::Point2<int> at);
// The pointer held over the point a few updates, then the button pressed.
Gesture pressed_at(vantr::math::Point2<int> at);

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

// The mini-game of the host on top complete, or its notice shown over it.
template <class Game>
bool solved(vantr::game::GameApp& app)
{
    if (top_as<vantr::game::gui::MiniGameCompleteScreen>(app))
        return true;
    Game* game = shown_game<Game>(app);
    return game && game->is_complete();
}

} // namespace maintest
