#pragma once

#include <string>

namespace vantr::game::gui {

// A player's name as one file or folder name. Names are typed by players
// and never become paths as they stand: separators, ':', '%', control
// bytes, leading dots and trailing dots and spaces become "%" and two hex
// digits, so no name climbs out of its folder or names a device. Capital
// letters become "%" and two hex digits too: the file layer finds a name
// that is missing under any letter case, and profiles tell "Bob" from
// "bob", so no two names may differ in letter case alone. Other letters of
// any script stay as typed. An empty name gives an empty file name.
std::string profile_file_name(const std::string& name);

// The folder of the player's picture: "Painter/" and the encoded name in
// the user-data folder (which ends in a separator). Empty when either is
// empty, so that nothing above a player's own folder is ever named.
// Folders named before capitals were encoded are renamed to their encoded
// names first, so that their players keep their pictures and no other
// player's name finds them.
std::string player_picture_folder(const std::string& user_data_folder, const std::string& name);

} // namespace vantr::game::gui
