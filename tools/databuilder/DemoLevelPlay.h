#pragma once

#include <filesystem>

// The sounds of a running level's play as WAV below the staging folder
// `data`, under "sound/game/": the level's completion in two variants
// ("game_level_complete_0" and "_1", one chosen at random), a take (to the
// scene's list or to the inventory), a bad click, the fairy's appearance,
// a used tip, a light switched, an object unlocked, a compound object
// changed, and the bonus task's success and failure under "BonusTask/".
void MakeDemoLevelPlay(const std::filesystem::path& data);
