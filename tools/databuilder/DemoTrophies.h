#pragma once

#include <filesystem>

// The trophy room's and the gallery's art and sounds, below the staging
// folder `data`: under "Gui/trophy/" the room (1024 x 768), the sales
// panel "buy_interface.png" (240 x 768) and the panel toggle's arrows
// ("show_*" and "hide_*", 32 x 88); under "Gui/trophy/" each trophy's
// placed image and its 96 x 96 icon under "icons/" (bust, bust_gold,
// vase, painting); the gallery's page "Gui/Gallery/background.jpg"; the
// hall's and the attic's pictures, the objects
// "Gui/objects/hall_background.png" and "attic_background.png" (1024 x
// 768); and short WAV cues under
// "sound/game/TrophyScreen/" and "sound/game/GalleryScreen/".
void MakeDemoTrophies(const std::filesystem::path& data);
