#pragma once

#include <string>

namespace vantr::game::gui {

// The folder of the player's picture: "Painter/" and the player's name as a
// file name (core::safe_file_name) in the user-data folder (which ends in a
// separator). Folders named before capitals were encoded are renamed to
// their encoded names first, so that their players keep their pictures and
// no other player's name finds them; one found beside its encoded folder is
// merged into it where nothing is overwritten, else kept under a name of
// its own, once and logged. A folder that cannot be moved is logged and
// stays its player's, who reads and writes it until it is moved.
// Empty, so that nothing is read, written or removed, when either text is
// empty, or when the player's folder does not exist but one whose name
// differs in letter case only does: the file layer would take that other
// player's folder for it.
std::string player_picture_folder(const std::string& user_data_folder, const std::string& name);

// Deletes every picture folder of the player: the one of its encoded name,
// one still named as before and the older ones kept beside it, and no other.
void remove_player_pictures(const std::string& user_data_folder, const std::string& name);

} // namespace vantr::game::gui
