#pragma once

#include <string>

namespace vantr::game::core {

// A name as one file or folder name of the player's files: a typed player
// name or a level id. Separators, ':', '%', control bytes, leading dots and
// trailing dots and spaces become "%" and two hex digits, so no name climbs
// out of its folder or names a device. Capital letters become "%" and two
// hex digits too: the file layer finds a name that is missing under any
// letter case, and "Bob" and "bob" (or the level ids "L_3" and "l_3") are
// two names, so no two names may differ in letter case alone. Other
// letters of any script, digits and the marks of level ids ("_", "-", ";")
// stay as they are. An empty name gives an empty file name.
std::string safe_file_name(const std::string& name);

} // namespace vantr::game::core
