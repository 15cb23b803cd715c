#pragma once

#include <filesystem>

// The pipe-moving game's art and sound below the staged data folder `data`,
// in "Gui/MiniGames/pipe_move/": the whole pipe ("pipe.png", 944 x 400, a
// copper pipe from a valve to a drain along y = 300), its cutting mask
// ("cutting_mask.png": the white start, five loose pieces and the black
// end, as vertical strips), its marking mask ("marking_mask.png": a joint
// one pixel wide on each side of every cut, 60 pixels long, one colour per
// cut), the brick "background.jpg", the welding spark "welding.png" and the
// water drop "leak.png"; and the six piece sounds in "sound/game/PipeMove/".
void MakeDemoPipeMove(const std::filesystem::path& data);
