#pragma once

#include <filesystem>

// Writes the demo's small vector movies into `folder`, for the movie
// widget's player: "logo.movie" (uncompressed, 10 frames a second, 5 frames
// of 320 x 240 on a dark blue background; frame 2 sends the command
// "logo_shown" "1", the last frame "logo_done" "") and "intro.movie"
// (compressed, 20 frames a second, 4 frames; frame 1 sends "step" "one" and
// "step" "two", frame 3 has a web address, which is no command).
void MakeDemoMovies(const std::filesystem::path& folder);
