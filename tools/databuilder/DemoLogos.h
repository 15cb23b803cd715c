#pragma once

#include <filesystem>

// Draws the three 800 x 600 logos the game shows at its start into
// `folder`: "publisher.png", "publisher2.png" and "developer.png", each
// laid out for the logo screen, which draws it into the top-left corner of
// its 1024 x 768 frame: centred on the frame's middle, on the screen's black.
void DrawDemoLogos(const std::filesystem::path& folder);
