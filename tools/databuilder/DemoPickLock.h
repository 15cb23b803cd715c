#pragma once

#include <filesystem>

// The pick-lock game's art and sounds below the staged data folder `data`,
// in "Gui/MiniGames/pick_lock/": the door "background.jpg", the lock's
// front plate "background_1.png" (it hides the part of the key inside the
// lock), the upright key "key.png" (grip at the top, 36 x 200), the door
// handle strip "door_handle.png" (11 frames of the lever turning further
// down, with its frame table "door_handle_anim.dat") and the two action
// hints; and the two lock clicks in "sound/game/PickLock/".
void MakeDemoPickLock(const std::filesystem::path& data);

// The frames of the door handle's strip, side by side.
constexpr int kDemoHandleFrames = 11;
