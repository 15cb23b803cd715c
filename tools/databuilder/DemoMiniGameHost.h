#pragma once

#include <filesystem>

// The mini-game host's art and sound, below the staging folder: the
// background ("Gui/MiniGames/background.png", 1024 x 768), the
// falling-lines progress bar (300 x 20) and its patch (a full-screen
// overlay framing the bar, whose right end is at (712, 24)), the frame
// ("Gui/Backgrounds/dyn_obj_frame.png", corners of 32 x 32), the four looks
// of the 48 x 48 close button ("Gui/Buttons/close_*.png") and the
// completion chime ("sound/game/mini_game_complete.wav").
void MakeDemoMiniGameHost(const std::filesystem::path& staging);
