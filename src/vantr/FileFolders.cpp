/*
 * Creates the folders leading to a file and deletes whole folder trees. Creation walks the path
 * from left to right, since a folder needs its parent first. Deletion empties a folder, going down
 * into its subfolders, before it removes the folder itself.
 */
#include "vantr/FileFolders.h"

#include "vantr/File.h"

#include "platform/files/FileSystem.h"

#include <vector>

namespace vantr {

namespace {

bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

bool create_file_folders(const std::string& path)
{
    std::size_t last = path.find_last_of("\\/");
    if (last == std::string::npos)
        return true;
    const std::string folder = path.substr(0, last + 1);
    // The path is rebuilt with "/" from its pieces: "a\b\c.txt" tries "a", then "a/b". A leading
    // separator is kept, so a rooted path stays rooted.
    std::string running = is_separator(folder.front()) ? "/" : "";
    std::size_t pos = 0;
    while (pos < folder.size()) {
        std::size_t end = folder.find_first_of("\\/", pos);
        if (end == std::string::npos)
            end = folder.size();
        // Doubled or leading separators give an empty piece, which is passed over.
        if (end > pos) {
            if (!running.empty() && running.back() != '/')
                running += '/';
            std::string piece = folder.substr(pos, end - pos);
            running += piece;
            // "." and ".." stay in the running path but are never created themselves.
            if (piece != "." && piece != ".." && !File::exists(running) &&
                !platform::create_directory(running))
                return false;
        }
        pos = end + 1;
    }
    return true;
}

bool create_file_folders(const char* path)
{
    return path ? create_file_folders(std::string(path)) : true;
}

bool remove_folder(const std::string& path)
{
    std::string folder = path;
    if (!folder.empty() && is_separator(folder.back()))
        folder.pop_back();
    if (folder.empty())
        return false;

    std::vector<platform::DirectoryEntry> entries;
    if (!platform::find_files(folder + "/*.*", entries))
        return false;
    bool ok = true;
    for (const auto& entry : entries) {
        if (entry.name == "." || entry.name == "..")
            continue;
        const std::string full = folder + "/" + entry.name;
        const bool linked_folder = (entry.attributes & platform::attribute::kReparsePoint) &&
                                   (entry.attributes & platform::attribute::kDirectory);
        if (linked_folder) {
            // The call stands to the left of `ok`, so it runs even after an earlier failure.
            ok = platform::remove_directory(full) && ok;
        } else if (entry.attributes & platform::attribute::kDirectory) {
            // The result is not needed: a subfolder that could not be removed makes the removal of
            // this folder fail at the end.
            remove_folder(full);
        } else {
            const bool own_read_only = (entry.attributes & platform::attribute::kReadOnly) &&
                                       !(entry.attributes & platform::attribute::kReparsePoint);
            if (own_read_only)
                platform::set_file_attributes(full, entry.attributes & ~platform::attribute::kReadOnly);
            ok = platform::delete_file(full) && ok;
        }
    }
    return ok && platform::remove_directory(folder);
}

} // namespace vantr
