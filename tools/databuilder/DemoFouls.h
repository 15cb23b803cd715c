#pragma once

#include <filesystem>

// The blot foul's ink blots, below the staging folder `data`:
// "Gui/Game/Fouls/FoulBlot/blot_0.png" to "blot_2.png", irregular dark
// blots with a few splashes around them on a transparent ground.
void MakeDemoFouls(const std::filesystem::path& data);
