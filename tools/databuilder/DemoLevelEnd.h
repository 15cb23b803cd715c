#pragma once

#include <filesystem>

// The art and sounds of a level's end, below the staging folder `data`:
// the level-complete panel ("images/dialogs/level_end.png", 680 x 500, a
// flat colour of its own), the closing transition's picture of the house
// with a dark empty frame where the room's scene lands
// ("images/scaling/background.jpg", 1024 x 768; the frame is the common
// skin's destination box) and its three sounds as WAV under
// "sound/game/ScalingGameScreen/": the panel leaving, the scaling and the
// end.
void MakeDemoLevelEnd(const std::filesystem::path& data);
