#include "WalkSteps.h"

#include "PlayerGestures.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkHero.h"
#include "support/DemoWalkRoute.h"

#include <cmath>
#include <cstddef>
#include <memory>

namespace maintest {

using vantr::math::Point2;
using vantr::walk::Walk;

namespace {

// How near the hero stands to a waypoint once it is there.
constexpr float kThere = 0.01f;

struct Lead
{
    bool pressed = false;
    std::size_t waypoint = 0;
};

Point2<int> waypoint(std::size_t index)
{
    const auto& [x, y] = testsupport::demo_walk_route()[index];
    return {x, y};
}

// The button pressed on the hero, the pointer put on the next waypoint each
// time the hero stands on the last, let go at the finish.
Gesture next_lead(vantr::game::GameApp& app, Lead& lead)
{
    Walk* game = shown_game<Walk>(app);
    if (!game)
        return {};
    const Point2<float> hero = game->hero()->position();
    if (!lead.pressed) {
        lead.pressed = true;
        const Point2<int> at{int(hero.x), int(hero.y)};
        Gesture gesture = pressed_at(at);
        gesture.push_back(pointer_at(waypoint(0), true));
        return gesture;
    }
    const Point2<int> target = waypoint(lead.waypoint);
    if (std::hypot(hero.x - float(target.x), hero.y - float(target.y)) >= kThere)
        return {};
    if (lead.waypoint + 1 == testsupport::demo_walk_route().size()) {
        lead.pressed = false;
        return {button_up(target)};
    }
    return {pointer_at(waypoint(++lead.waypoint), true)};
}

} // namespace

InputScript& solve_the_walk(InputScript& script)
{
    auto lead = std::make_shared<Lead>();
    return script.when("the hero at the finish",
                       send_gestures_until([lead](vantr::game::GameApp& app) { return next_lead(app, *lead); },
                                           [lead](vantr::game::GameApp& app) {
                                               return top_as<vantr::game::gui::MiniGameCompleteScreen>(app) ||
                                                      (solved<Walk>(app) && !lead->pressed);
                                           }),
                       1);
}

} // namespace maintest
