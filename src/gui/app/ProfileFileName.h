#pragma once

#include <string>

namespace vantr::game::gui {

// The folder of the player's picture: "Painter/" and the player's name as a
// file name (core::safe_file_name) in the user-data folder (which ends in
// a separator). Empty when either is empty, so that nothing above a
// player's own folder is ever named.
// Folders named before capitals were encoded are renamed to their encoded
// names first, so that their players keep their pictures and no other
// player's name finds them.
std::string player_picture_folder(const std::string& user_data_folder, const std::string& name);

} // namespace vantr::game::gui
