#pragma once

#include "vantr/Point2.h"

#include "framework/graphics/Rect.h"

#include <memory>
#include <vector>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::combination_lock {

class CombinationLock;

// One roller of the lock: a drum showing one character of its ring at a
// time. A turn plays the drum's frames once while the shown character rolls
// down and the next rolls in from above; then the next character shows
// (after the last comes the first). Characters are wrapped around a drum of
// the settings' radius: drum angle θ is at height centre.y − R × cos θ, the
// front (π/2) at the roller's middle.
class CombinationLockRoller
{
public:
    static constexpr int state_still = 0;
    static constexpr int state_turning = 1;
    // Strips a character is drawn with at most.
    static constexpr int max_strips = 128;

    CombinationLockRoller(CombinationLock& owner, int index);
    ~CombinationLockRoller();

    // A roller without its picture has no rectangle and is hit nowhere.
    bool contains(const math::Point2<int>& point) const;
    bool is_still() const;
    // −1 for a roller without characters.
    int char_index() const;
    float angle() const;
    // Nothing while a turn runs or when the roller has no characters.
    void turn();
    void update(float seconds);
    void draw(Vorn::Graphics& graphics) const;

    // The drum picture's frame at the roller's place; empty without it.
    Vorn::Rect roller_rect() const;
    // The drum angle at which character `index` is centred on the front.
    float start_angle(int index) const;
    // The angle one character step turns the drum by.
    float step_angle() const;
    // The rendered picture of character `index`.
    const std::shared_ptr<Vorn::MemoryImage>& char_picture(int index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::combination_lock
