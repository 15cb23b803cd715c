#pragma once

#include <string>

namespace vantr::lumora {

// Writes the bytes to `path` + ".tmp" (creating the folders of the path) and
// renames that over `path` in one step, so the file holds either its old or
// its new content. False, with the temporary file removed and the old file
// untouched, when any step fails.
bool write_file_safely(const std::string& path, const std::string& bytes);

} // namespace vantr::lumora
