#pragma once

#include <filesystem>
#include <map>
#include <string>

// Makes the demo catalogue's binary data below the staged data folder
// `data`: a PNG with alpha for every presentation the catalogue XML and the
// levels' files name (animations as one frame per row), an icon and a part
// of each still presentation under "Gui/objects/Representations/", the
// shadows, the lighting and rain images, and, through the game's own writers,
// "logic/objects/scalings.dat" (one presentation drawn at half its marked
// size) and "logic/objects/mask_data.dat" (one mask).
void MakeDemoObjects(const std::filesystem::path& data);

// The pictures drawn at another size than their junction points were marked
// at, with the factor: what "scalings.dat" holds.
std::map<std::string, float> DemoScalings();
