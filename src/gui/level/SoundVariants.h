#pragma once

#include <string>

namespace vantr::game::gui {

// Whether some file matches the path with any extension (".*" is added
// when the last name has no dot), in the mounted archives or on disk.
bool file_exists_with_any_extension(const std::string& path);

// Plays one of the numbered variants name_0, name_1, ... at random; the
// count stops at the first missing number. Without variants, name_0 is
// tried all the same and the plain name played when it exists.
void play_sound_variant(const std::string& name);

} // namespace vantr::game::gui
