#pragma once

#include <string>

namespace vantr::game::gui {

// A player's name as one file or folder name. Names are typed by players
// and never become paths as they stand: separators, ':', '%', control
// bytes, leading dots and trailing dots and spaces become "%" and two hex
// digits, so no name climbs out of its folder or names a device, and two
// different names never share a file. Letters of any script stay as typed.
// An empty name gives an empty file name.
std::string profile_file_name(const std::string& name);

// The folder of the player's picture: "Painter/" and the encoded name in
// the user-data folder (which ends in a separator). Empty when either is
// empty, so that nothing above a player's own folder is ever named.
std::string player_picture_folder(const std::string& user_data_folder, const std::string& name);

} // namespace vantr::game::gui
