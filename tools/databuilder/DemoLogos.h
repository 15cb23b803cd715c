#pragma once

#include <filesystem>

// Draws the three 800 x 600 logos the game shows at its start into
// `folder`: "publisher.png", "publisher2.png" and "developer.png".
void DrawDemoLogos(const std::filesystem::path& folder);
