#pragma once

#include <filesystem>

// The falling-lines game's art and sounds below the staged data folder
// `data`: for each element type of the demo catalogue ("ruby", "leaf",
// "drop", "sun", "plum") in "Gui/MiniGames/froblin/" five strips of 64 x 64
// frames stacked downwards, one per look: N_normal0 (4 frames, breathing),
// N_normal1 (6, a glint to add over it), N_active (4, lit), N_disappear (6,
// shrinking away) and N_hint (4, a halo to add over it); and the game's
// sounds in "sound/game/froblin/".
void MakeDemoFroblin(const std::filesystem::path& data);
