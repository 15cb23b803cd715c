#pragma once

#include <filesystem>

// The pipe-connection game's art and sound below the staged data folder
// `data`: for each piece type of the demo catalogue ("tap", "straight",
// "corner") in "Gui/MiniGames/pipe/" the quarter-turn sheets N_0 to N_3
// (eight 64 x 64 cels in a column, sheet i turning the piece clockwise from
// i to i + 1 quarter turns), the resting picture N_down, the lifted and
// larger N_up and the water-lit N_activation; and the turning sound
// "sound/game/pipe/rotation.wav".
void MakeDemoPipe(const std::filesystem::path& data);
