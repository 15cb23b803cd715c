#pragma once

#include <filesystem>

// The brush transition's files below the staging folder `data`, under
// "Gui/Effects/BrushPushScreenEffect/": the brush picture ("brush.png",
// 32 x 96, its bristle tip at (16, 94)), the stroke ("brush_data.dat": a
// zigzag over a 480 x 260 box, recorded with the game's own brush effect)
// and, under "sound/game/BrushPushScreenEffect/", the swish it starts with
// ("start.wav").
void MakeDemoBrush(const std::filesystem::path& data);
