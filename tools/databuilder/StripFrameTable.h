#pragma once

#include <filesystem>

// Writes the frame table the skin reads beside an animation picture
// ("<picture>_anim.dat"): `frames` whole frames of the given size side by
// side, without offsets.
void SaveStripFrameTable(const std::filesystem::path& path, int frames, int frame_width, int frame_height);
// The same for frames one under the other, as pictures that are not loaded
// with their row count (a presentation's `num_rows`) need it.
void SaveColumnFrameTable(const std::filesystem::path& path, int frames, int frame_width, int frame_height);
