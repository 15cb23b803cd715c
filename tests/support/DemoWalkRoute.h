#pragma once

#include <utility>
#include <vector>

namespace testsupport {

// Waypoints that lead the demo walk game's hero from its start to the
// finish, each about 40 pixels from every wall end and side.
inline const std::vector<std::pair<int, int>>& demo_walk_route()
{
    static const std::vector<std::pair<int, int>> route{
        {180, 600}, {180, 300}, {120, 120}, {400, 120}, {400, 650}, {550, 660}, {630, 500}, {630, 300},
        {560, 120}, {760, 120}, {840, 200}, {840, 480}, {940, 520}, {910, 400}, {910, 250}, {950, 80}};
    return route;
}

} // namespace testsupport
