#pragma once

#include <filesystem>

// The combination lock's art below the staged data folder `data`, in
// "Gui/MiniGames/combination_lock/": the background, the drum ("roller",
// kDemoLockDrumFrames frames in rows), its shadow and reflex, and the
// door-opening animation ("door", frames side by side, with the frame
// table "door_anim.dat").
void MakeDemoCombinationLock(const std::filesystem::path& data);

constexpr int kDemoLockDrumFrames = 8;
// The frames of the door's opening, side by side in its strip.
constexpr int kDemoDoorFrames = 6;
