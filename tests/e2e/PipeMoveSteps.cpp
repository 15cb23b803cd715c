/*
 * Plays the broken pipe with the pointer and then examines the result. The plan is asked again
 * after each finished gesture and works out from the game's present state which strip to carry
 * next, so it keeps no progress of its own. Once every element is attached the test switch is
 * clicked, and the final look measures the places again by the same sum of widths.
 */
#include "PipeMoveSteps.h"

#include "PlayerGestures.h"

#include "framework/graphics/MemoryImage.h"
#include "minigames/pipe_move/PipeMove.h"
#include "minigames/pipe_move/PipeMoveElement.h"
#include "lumora/gui/ImageCheckButton.h"

#include <optional>

namespace maintest {

using vantr::math::Point2;
using vantr::pipe_move::PipeMove;
using vantr::pipe_move::PipeMoveElement;

namespace {

// Pixels between two pointer positions while a strip is dragged.
constexpr int kCarryStep = 24;
// Pixels between the points tried on a strip; a free patch narrower than this can be missed.
constexpr int kProbeStep = 5;

// Holds only when no element is held and each is either attached or loose. Positions read in any
// other state could change before the gesture built on them arrives.
bool settled(const PipeMove& game)
{
    for (const auto& element : game.elements())
        if (element->held() ||
            (element->state() != PipeMoveElement::attached && element->state() != PipeMoveElement::loose))
            return false;
    return true;
}

// A pixel of the strip no other strip and no host button covers.
std::optional<Point2<int>> free_pixel(vantr::game::GameApp& app, const PipeMove& game, const PipeMoveElement& strip)
{
    const Point2<int> corner = strip.pixel_position();
    for (int y = 0; y < strip.image()->GetHeight(); y += kProbeStep)
        for (int x = 0; x < strip.image()->GetWidth(); x += kProbeStep) {
            const Point2<int> p = corner + Point2<int>{x, y};
            if (!strip.hit_test(p) || on_host_button(app, p))
                continue;
            // Where strips overlap, the one with the highest order counts as on top, so the pixel
            // is good only if that is the wanted strip.
            const PipeMoveElement* top = nullptr;
            for (const auto& other : game.elements())
                if (other->hit_test(p) && (!top || other->order() > top->order()))
                    top = other.get();
            if (top == &strip)
                return p;
        }
    return std::nullopt;
}

// The first strip in joint order not yet in the pipe carried to its place:
// right of the valve and the strips before it, level with the valve.
Gesture carry_next(vantr::game::GameApp& app)
{
    const PipeMove* game = shown_game<PipeMove>(app);
    if (!game || !settled(*game))
        return {};
    const auto& elements = game->elements();
    // Element 0 is the valve, whose position fixes the whole row, so the list must not be empty.
    // The last element is left out of the loop and is not carried.
    Point2<int> home = elements.front()->pixel_position();
    for (std::size_t n = 1; n + 1 < elements.size(); ++n) {
        // Added before the attached check, so that strips already joined still push the later
        // places to the right. With a valve at x 100 and 40 wide, and a first strip 60 wide, the
        // places are 140 and 200.
        home.x += elements[n - 1]->image()->GetWidth();
        const PipeMoveElement& strip = *elements[n];
        if (strip.state() == PipeMoveElement::attached)
            continue;
        const std::optional<Point2<int>> from = free_pixel(app, *game, strip);
        // The pointer travels as far as the strip has to, which keeps the grabbed point under it:
        // a strip at (300, 400) bound for (140, 200) and caught at (310, 405) is dropped with the
        // pointer at (150, 205). With no free pixel the empty gesture means waiting and asking
        // again.
        return from ? carried(*from, *from + home - strip.pixel_position(), kCarryStep) : Gesture{};
    }
    return {};
}

} // namespace

InputScript& solve_the_broken_pipe(InputScript& script)
{
    return script
        .when("the pipe whole",
              send_gestures_until(carry_next,
                                  [](vantr::game::GameApp& app) {
                                      const PipeMove* game = shown_game<PipeMove>(app);
                                      if (!game || !settled(*game))
                                          return false;
                                      // Counts the valve and the last element too, although the
                                      // plan carries neither.
                                      for (const auto& element : game->elements())
                                          if (element->state() != PipeMoveElement::attached)
                                              return false;
                                      return true;
                                  }),
              1)
        .click_on([](vantr::game::GameApp& app) {
            const auto* host = top_as<vantr::game::gui::MiniGameScreen>(app);
            return host ? middle(host->test_check_button()) : Point2<int>(-1, -1);
        });
}


InputScript::Condition broken_pipe_seen_whole(std::shared_ptr<MiniGameSeen> seen)
{
    return solved_board<PipeMove>(std::move(seen), [](PipeMove& game, const vantr::game::gui::MiniGameScreen& host,
                                                      MiniGameSeen& seen) {
        const auto& elements = game.elements();
        Point2<int> home = elements.front()->pixel_position();
        for (std::size_t n = 0; n < elements.size(); ++n) {
            const PipeMoveElement& strip = *elements[n];
            seen.fault_unless(strip.state() == PipeMoveElement::attached && !strip.held(),
                              "strip " + std::to_string(n) + " joined");
            // The two ends are checked for being attached but not for their place, just as the
            // plan carries only what lies between them.
            if (n > 0 && n + 1 < elements.size()) {
                home.x += elements[n - 1]->image()->GetWidth();
                seen.fault_unless(strip.pixel_position() == home, "strip " + std::to_string(n) + " in its place");
            }
        }
        seen.fault_unless(host.test_check_button().is_checked(), "the water let through");
        const PipeMoveElement& middle = *elements[elements.size() / 2];
        seen.pixels.push_back(picture_pixel(*middle.image(), middle.pixel_position(), opaque_middle(*middle.image()),
                                            "the middle strip in place"));
    });
}

} // namespace maintest
