/*
 * Drags the walk game's hero along the demo route, then checks where he ended. A small shared
 * record keeps the button's state and the current waypoint between calls, and each call sends
 * either the next move or nothing while the hero is still under way. The wait ends on the
 * completion screen, or on a solved game once the button is up.
 */
#include "WalkSteps.h"

#include "PlayerGestures.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkHero.h"
#include "minigames/walk/WalkSettings.h"
#include "minigames/walk/WalkVision.h"
#include "framework/graphics/MemoryImage.h"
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

// The index is not checked here; callers keep it below the route's size.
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
    // The first call presses on the hero's position cut to whole pixels, (12.7, 40.2) becoming
    // (12, 40), and heads for waypoint 0 in the same gesture.
    if (!lead.pressed) {
        lead.pressed = true;
        const Point2<int> at{int(hero.x), int(hero.y)};
        Gesture gesture = pressed_at(at);
        gesture.push_back(pointer_at(waypoint(0), true));
        return gesture;
    }
    const Point2<int> target = waypoint(lead.waypoint);
    // At (99.995, 50) the hero has reached (100, 50); at (99.9, 50) he has not, and nothing is
    // sent.
    if (std::hypot(hero.x - float(target.x), hero.y - float(target.y)) >= kThere)
        return {};
    // With five waypoints the button goes up at index 4, so the increment below never passes the
    // last one.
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
                                               // A solved game alone is not enough, as the button
                                               // could still be held.
                                               return top_as<vantr::game::gui::MiniGameCompleteScreen>(app) ||
                                                      (solved<Walk>(app) && !lead->pressed);
                                           }),
                       1);
}


InputScript::Condition walk_seen_done(std::shared_ptr<MiniGameSeen> seen)
{
    return solved_board<Walk>(std::move(seen), [](Walk& game, const vantr::game::gui::MiniGameScreen&,
                                                  MiniGameSeen& seen) {
        const vantr::walk::WalkHero& hero = *game.hero();
        const Point2<float> to_finish = hero.position() - game.settings().hero_finish_position;
        // The ring's edge counts as inside: an offset of (6, 8) passes a radius of 10.
        seen.fault_unless(std::hypot(to_finish.x, to_finish.y) <= game.settings().hero_finish_radius,
                          "the hero in the finish ring");
        seen.fault_unless(!game.hero_seen(), "the hero unseen");
        // The hero is skipped by address, so his own vision is not tested against his own
        // position.
        for (const auto& person : game.persons())
            if (person.get() != &hero)
                seen.fault_unless(!person->vision().sees(hero.position()), "the hero outside a guard's sight");
        if (const auto picture = hero.image())
            seen.pixels.push_back(picture_middle(*picture, {int(hero.position().x), int(hero.position().y)},
                                                 "the hero"));
    });
}

} // namespace maintest
