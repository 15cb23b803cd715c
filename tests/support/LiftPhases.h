#pragma once

// The phases of one turn of a piece that lifts, turns and lowers (the pipe
// pieces, the rotation puzzle's tiles), as the 3D device shows them: the
// piece's state and lift scale after each tick from the press on.

#include "support/MiniGameDriver.h"

#include <functional>
#include <vector>

namespace testsupport {

struct LiftSample
{
    int state; // 0 resting, 1 lifting, 2 turning, 3 lowering: the games' own order
    float scale;
};

// Ticks the driver until the piece rests again (at most `limit` ticks),
// noting after each what `sample` reads of the piece.
std::vector<LiftSample> lift_phases(MiniGameDriver& driver, const std::function<LiftSample()>& sample,
                                    int limit = 600);

// Expects the lift to rise from `low` towards 1 over the ticks of the lift
// time, the turn to play, and the lowering to fall from 1 towards `low`
// over the ticks of the lowering time, in that order, then rest.
void expect_lift_then_lowering(const std::vector<LiftSample>& samples, float low, float time_up, float time_down,
                               float tick_seconds);

} // namespace testsupport
