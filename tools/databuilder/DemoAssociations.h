#pragma once

#include <filesystem>

// The associations game's art below the staged data folder `data`:
// "Gui/MiniGames/associations/background.jpg", a dark panelled study wall
// with a lighter column for the questions and one for the answers (the
// texts themselves come from the skin).
void MakeDemoAssociations(const std::filesystem::path& data);
