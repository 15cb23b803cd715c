#pragma once

// Damage done to a game's files the way a disk, a copy or a killed process
// leaves them, for the runs that meet it.

#include <filesystem>
#include <map>
#include <string>

namespace maintest {

class GameCopy;

// The demo archive's bytes as built.
std::string demo_archive();
// The demo archive packed again without the data file `below_data`
// ("logic/levels/hall.dat").
std::string demo_archive_without(const std::string& below_data);
// The demo archive packed again with the data file `below_data` holding
// `bytes` (a designer's change).
std::string demo_archive_with(const std::string& below_data, const std::string& bytes);
// The archive's bytes with byte `at` of its stored form changed.
std::string with_byte_flipped(std::string archive, std::size_t at);
// Where the first entry's size is stored in the archive's directory.
std::size_t first_entry_size_offset(const std::string& archive);
// Gives the copy the archive in place of its own (a link to the built one,
// which is left alone).
void give_archive(GameCopy& copy, const std::string& bytes);

// A level save with a null record (eight zero bytes) before its first plane
// and the plane list's count raised to match; empty when the save holds no
// plane.
std::string with_null_plane(const std::string& save);

// The files below a player folder's "saves", by their path below it.
std::map<std::string, std::string> saved_files(const std::filesystem::path& player);
// The path of the player's automatic save of the level, found below
// "saves/autosave" under the player's own id; empty when there is none.
std::filesystem::path autosave_of(const std::filesystem::path& player, const std::string& level_id);

} // namespace maintest
