/*
 * Replaces a file's content by way of a temporary sibling, which takes the target's place only
 * after write and close have both succeeded.
 */
#include "lumora/SafeWrite.h"

#include "vantr/AbstractFile.h"
#include "vantr/File.h"
#include "vantr/FileFolders.h"

namespace vantr::lumora {

bool write_file_safely(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    create_file_folders(path);
    File file;
    if (!file.open(temporary.c_str(), AbstractFile::kOut | AbstractFile::kTrunc | AbstractFile::kBinary))
        return false;
    const bool written = file.write(bytes.data(), bytes.size()) == bytes.size();
    // Closed even after a short write, so that the file is no longer open when it is renamed or
    // removed.
    const bool closed = file.close();
    if (written && closed && File::replace(temporary, path))
        return true;
    File::remove(temporary);
    return false;
}

} // namespace vantr::lumora
