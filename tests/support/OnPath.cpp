/*
 * Splits PATH at its colons and tries each folder until one holds the name; an unset PATH gives no
 * folders, and empty entries are skipped.
 */
#include "support/OnPath.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace testsupport {

bool on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program))
            return true;
    }
    return false;
}

} // namespace testsupport
