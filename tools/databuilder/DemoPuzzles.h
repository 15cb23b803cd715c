#pragma once

#include <filesystem>

// The two picture puzzles' art and sounds below the staged data folder `data`.
// Rotation puzzle, in "Gui/MiniGames/puzzle_rotation/": the "background.jpg"
// and, in "Elements/", the 3 x 3 tiles of a 384 x 384 picture:
// "<column>_<row>_down.png" (128 x 128), "_down_active.png" (the same,
// lighter) and "_up.png" (160 x 160, the tile enlarged with a rim); its
// turn sound "sound/game/game/rotation.wav".
// Jigsaw, in "Gui/MiniGames/puzzle/": the "picture.png" (480 x 360), its
// "mask.png" (4 x 3 cells of 120 pixels, neighbours interlocking by round
// tabs, twelve colours of which the cell in column 1, row 1 is black) and
// the "board.png" drawn under the pieces; its three sounds in
// "sound/game/puzzle/".
void MakeDemoPuzzles(const std::filesystem::path& data);
