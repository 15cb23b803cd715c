#pragma once

#include <filesystem>

// The radio game's art below the staged data folder `data`, in
// "Gui/MiniGames/radio/": the radio set "background.jpg" (1024 x 768) with
// an opening for the wave display at (262, 120), 500 x 240; the display's
// glass and bezel "display.png" of that size, clear in the middle; and the
// code sheet "background_1.png" (944 x 560, drawn at (40, 60)) on which the
// alphabet and the message are written.
void MakeDemoRadio(const std::filesystem::path& data);
