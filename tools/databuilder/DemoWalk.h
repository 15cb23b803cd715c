#pragma once

#include <filesystem>

// The walk game's art and data below the staged data folder `data`, in
// "Gui/MiniGames/walk/": the floor plan "background" with the maze of
// DemoWalkLayout.h drawn on it, the tokens "hero" and "enemy", the vision
// cone "vision_sector" (half as wide as it is high), the looping finish
// animation "finish" with its frame table, and the wall and path files
// "obstacles.dat" and "enemies.dat" written by the game's own writers.
void MakeDemoWalk(const std::filesystem::path& data);
