#pragma once

#include <filesystem>

// The art and cues of the scene's sparkles, coins and purse, below the
// staging folder `data`: under "Gui/images/" the spinning coin and the
// emptying purse (frames in rows), under "Gui/images/effects/" the stars of
// the object effects, of a coin's trail and of its burst; the coin's start
// and finish cues under "sound/game/Purse/".
void MakeDemoEffects(const std::filesystem::path& data);
