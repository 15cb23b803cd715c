#pragma once

#include <filesystem>
#include <string>

// Synthesises the demo game's sound effects into `soundFolder` (a click and
// a chime as WAV, a whoosh as Ogg Vorbis) and its background music into
// `musicFolder` (an Ogg Vorbis track, a tracker module and "playlist.txt"
// naming both by the paths the game opens them with, below `musicPath`).
void MakeDemoSounds(const std::filesystem::path& soundFolder, const std::filesystem::path& musicFolder,
                    const std::string& musicPath);
