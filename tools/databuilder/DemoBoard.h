#pragma once

#include <filesystem>

// Draws the main menu's painting board and the credits page into the
// staging folder `data`: under "Gui/Painter" the board's mask (a light
// rounded canvas on black, 300 x 240), its lighting (a soft top-to-bottom
// shade to multiply over the picture), the tubes' mask, each tube's two
// looks ("tube_" + red, green, blue, eraser and the same + "_lit") and
// cursors ("cursor_" + the same names); under "Gui/Credits" three slides
// ("slide0" ... "slide2", 400 x 300) in distinct colours; and the credits'
// background "Gui/Backgrounds/credits-background".
void MakeDemoBoard(const std::filesystem::path& data);
