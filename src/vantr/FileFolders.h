#pragma once

#include <string>

namespace vantr {

// Creates every missing folder of the folder part of `path` (the text up to
// its last separator); a bare file name creates nothing. False only when
// creating a folder failed; the folders made before stay.
bool create_file_folders(const std::string& path);
bool create_file_folders(const char* path);

// Deletes a folder and everything below it, read-only files included; a
// symbolic link inside is removed, never followed. Goes on after a failed
// delete and answers false at the end. An empty path, or a lone separator,
// gives false.
bool remove_folder(const std::string& path);

} // namespace vantr
