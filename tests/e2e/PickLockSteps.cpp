#include "PickLockSteps.h"

#include "../../tools/databuilder/DemoPickLock.h"

#include "PlayerGestures.h"

#include "minigames/pick_lock/PickLock.h"
#include "minigames/pick_lock/PickLockDoorHandle.h"
#include "minigames/pick_lock/PickLockKey.h"
#include "minigames/pick_lock/PickLockSettings.h"
#include "framework/graphics/MemoryImage.h"

#include <cmath>
#include <memory>

namespace maintest {

using vantr::math::Point2;
using vantr::pick_lock::PickLock;
using vantr::pick_lock::PickLockKey;

namespace {

// How far from the keyhole the key is caught, along it.
constexpr double kGrip = 120;
// A pointer's step round the keyhole (radians) and towards it (pixels):
// small enough that the key stops within the lock's tolerance.
constexpr double kTurnStep = 0.02;
constexpr double kPushStep = 1;

// Where the pointer is, as polar co-ordinates round the keyhole.
struct Pointer
{
    double angle = 0;
    double distance = 0;
    bool pressed = false;
};

Point2<int> on_screen(const PickLock& game, const Pointer& pointer)
{
    const auto& keyhole = game.settings().keyhole_pos;
    return {int(std::lround(keyhole.x + std::cos(pointer.angle) * pointer.distance)),
            int(std::lround(keyhole.y + std::sin(pointer.angle) * pointer.distance))};
}

// The next small move of the held key as the lock's step asks (turned to
// its angle, or pushed to its depth); nothing while the handle moves.
Gesture next_move(vantr::game::GameApp& app, Pointer& pointer)
{
    PickLock* game = shown_game<PickLock>(app);
    if (!game)
        return {};
    const PickLockKey& key = *game->key();
    const bool complete = game->is_complete();
    if (pointer.pressed && (key.state() == PickLockKey::idle || complete)) {
        // Let go: the lock is open, or a foul sent the key back.
        pointer.pressed = false;
        return {button_up(on_screen(*game, pointer))};
    }
    if (key.state() == PickLockKey::idle) {
        if (complete)
            return {};
        pointer = {key.angle(), kGrip, true};
        const Point2<int> grip = on_screen(*game, pointer);
        return pressed_at(grip);
    }
    if (key.state() != PickLockKey::held || game->door_handle()->is_busy())
        return {};
    if (key.action() == PickLockKey::Action::action_rotation)
        pointer.angle += key.target_angle() > key.angle() ? kTurnStep : -kTurnStep;
    else
        pointer.distance -= kPushStep;
    return {pointer_at(on_screen(*game, pointer), true)};
}

} // namespace

InputScript& solve_the_lock(InputScript& script)
{
    auto pointer = std::make_shared<Pointer>();
    return script.when("the lock open",
                       send_gestures_until([pointer](vantr::game::GameApp& app) { return next_move(app, *pointer); },
                                           [pointer](vantr::game::GameApp& app) {
                                               return top_as<vantr::game::gui::MiniGameCompleteScreen>(app) ||
                                                      (solved<PickLock>(app) && !pointer->pressed);
                                           }),
                       1);
}


InputScript::Condition picked_lock_seen(std::shared_ptr<MiniGameSeen> seen)
{
    return solved_board<PickLock>(std::move(seen), [](PickLock& game, const vantr::game::gui::MiniGameScreen&,
                                                      MiniGameSeen& seen) {
        const std::size_t steps = game.settings().pick_iterations.size();
        seen.fault_unless(game.key()->iteration() >= steps, "every step of the key done");
        seen.fault_unless(!game.door_handle()->is_busy() && game.door_handle()->clicks() >= steps,
                          "the handle still, every click given");
        // One frame of the handle's strip on the door: beside it the door's
        // own wood, where the strip's next frame lies in the picture.
        const auto strip = game.image(game.settings().door_handle_path());
        const auto door = game.image(game.settings().background_path());
        if (strip && door) {
            const int frame = strip->GetWidth() / kDemoHandleFrames;
            const Point2<int> beside =
                game.settings().door_handle_params.handle_position + Point2<int>{frame * 5 / 4, frame / 4};
            seen.pixels.push_back(picture_pixel(*door, {0, 0}, beside, "the door beside the handle"));
        }
    });
}

} // namespace maintest
