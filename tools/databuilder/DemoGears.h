#pragma once

#include <filesystem>

// The gears game's art and sounds below the staged data folder `data`, for
// every gears entry of the staged "logic/levels/mini_games.xml": each gear
// type's picture drawn from the entry's tooth sizes (root radius
// n x (l0 + d) / 2 pi, teeth l0 wide at the root and l1 at the tip, h high,
// tooth 0 starting at angle 0 and turning clockwise), the axis marks "axis"
// and "axis_busy", the "cover" (a glint that sweeps across once) and the
// field border; and the game's sounds in "sound/game/gears/".
void MakeDemoGears(const std::filesystem::path& data);
