#pragma once

#include <filesystem>

// Draws the game's fourteen 32 x 32 cursors into `folder` ("pointer.png",
// "candle.png", ... "blot_eraser.png"), each a plain shape in a flat colour
// of its own with a black rim, so that a screenshot tells which one shows.
// The skin's "menu/cursors/" elements give their hot spots.
void DrawDemoCursors(const std::filesystem::path& folder);
