#pragma once

#include <array>
#include <utility>
#include <vector>

// The three broken lines of the demo board-recovery game "board_recovery_1",
// shared by the builder, which draws each line's trace along its polyline,
// and by the tests, which trace them with the cursor. A polyline runs from
// the centre of end 0 to the centre of end 1; the ends' pictures are
// kDemoBoardEndSize pixels square, so an end's position in the catalogue is
// its centre minus half that size.
constexpr int kDemoBoardEndSize = 40;
// Half the width of a line's trace, in pixels.
constexpr int kDemoBoardTraceHalfWidth = 12;

inline const std::array<std::vector<std::pair<int, int>>, 3>& DemoBoardLines()
{
    static const std::array<std::vector<std::pair<int, int>>, 3> lines{{
        {{160, 200}, {400, 200}, {400, 330}, {620, 330}},
        {{160, 440}, {480, 440}, {620, 580}, {860, 580}},
        {{860, 160}, {860, 300}, {700, 380}, {560, 680}},
    }};
    return lines;
}
