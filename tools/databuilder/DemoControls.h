#pragma once

#include <filesystem>

// Draws the art of the demo's controls into `folder`: the four looks of the
// main menu's button kind, 200 x 48 ("button_normal.png", "button_active.png",
// "button_selected.png", "button_disabled.png"), and the tooltip frame
// ("tooltip.png", 32 x 32 with 8-pixel borders).
void DrawDemoControls(const std::filesystem::path& folder);
