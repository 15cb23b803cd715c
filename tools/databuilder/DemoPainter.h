#pragma once

#include <filesystem>

// The painter's background "Gui/MiniGames/painter/background.jpg" below
// the staged data folder `data`: an easel's canvas with a few strokes.
void MakeDemoPainter(const std::filesystem::path& data);
