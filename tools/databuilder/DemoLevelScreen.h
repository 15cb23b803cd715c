#pragma once

#include <filesystem>

// The level screen's own art and sounds, below the staging folder `data`:
// the hall's darkening ("Gui/images/hall_darkening.png", 1024 x 768, clear
// in the middle and darker towards the edges), the hall's ambience under
// "sound/game/amb/" (a low hum that loops and a clock's tick now and then,
// as "hall.xml" there names them) and the cues of a level's start and
// failure under "sound/game/".
void MakeDemoLevelScreen(const std::filesystem::path& data);
