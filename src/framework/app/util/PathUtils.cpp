/*
 * Takes paths apart and joins them as plain text, and creates, deletes and dates files through the
 * platform layer. The text functions do not check that a path exists. ResolvePath does the main
 * work of joining, and ResolveFullPath gives it the current folder as base.
 */
#include "framework/app/util/PathUtils.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Folders.h"

#include <algorithm>
#include <vector>

namespace Vorn {

namespace {

constexpr std::string_view kSeparators = "\\/";

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

size_t LastSeparator(std::string_view path)
{
    return path.find_last_of(kSeparators);
}

} // namespace

std::string PathFileName(std::string_view path, bool withoutExtension)
{
    const size_t separator = LastSeparator(path);
    std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    if (withoutExtension) {
        // The last dot counts: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty name.
        const size_t dot = name.rfind('.');
        if (dot != std::string_view::npos)
            name = name.substr(0, dot);
    }
    return std::string(name);
}

std::string PathFolder(std::string_view path, bool withSeparator)
{
    const size_t separator = LastSeparator(path);
    if (separator == std::string_view::npos)
        return std::string();
    return std::string(path.substr(0, withSeparator ? separator + 1 : separator));
}

std::string StripTrailingSlash(std::string_view path)
{
    if (!path.empty() && IsSeparator(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

std::string EnsureTrailingSlash(std::string_view path, bool backslash)
{
    std::string out(path);
    if (!out.empty() && !IsSeparator(out.back()))
        out += backslash ? '\\' : '/';
    return out;
}

std::string CurrentFolder()
{
    return platform::current_folder();
}

std::string ResolvePath(std::string_view relative, std::string_view base)
{
    // Returned before any separator is unified, so a path with a drive keeps its mix of '\' and
    // '/'.
    if (relative.size() >= 2 && relative[1] == ':')
        return std::string(relative);
    const bool backslash = relative.find('\\') != std::string_view::npos || base.find('\\') != std::string_view::npos;
    const char separator = backslash ? '\\' : '/';

    std::string drive;
    std::string folder(base);
    // The drive is set aside so that ".." cannot remove it.
    if (folder.size() >= 2 && folder[1] == ':') {
        drive = folder.substr(0, 2);
        folder.erase(0, 2);
    }
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder += separator;

    std::string_view rest = relative;
    // Each pass takes one component that ends in a separator; the text after the last separator is
    // appended unchanged. For "..\b\c.txt" on "C:\a\x" the folder goes from "\a\x\" to "\a\" to
    // "\a\b\", and the result is "C:\a\b\c.txt". Once the folder is used up, the rest is kept as
    // it stands.
    while (!folder.empty()) {
        const size_t end = rest.find_first_of(kSeparators);
        if (end == std::string_view::npos)
            break;
        const std::string_view component = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (component == "..") {
            // The folder ends in a separator; its last component lies before it.
            const size_t previous = folder.size() >= 2 ? folder.find_last_of(kSeparators, folder.size() - 2)
                                                       : folder.find_last_of(kSeparators);
            // For the root "\" the start falls at the end of the folder and the length is 0, so
            // ".." erases nothing and the path stays at the root.
            const size_t start = previous == std::string::npos ? 0 : previous + 1;
            const size_t length = start < folder.size() ? folder.size() - 1 - start : 0;
            if (folder.compare(start, length, "..") == 0)
                folder += std::string("..") + separator;
            else
                folder.erase(start);
        } else if (component.empty()) {
            // A leading separator gives an empty first component: "\x\y.txt" on "C:\a" becomes
            // "C:\x\y.txt".
            folder.assign(1, separator);
            break;
        } else if (component != ".") {
            folder.append(component);
            folder += separator;
        }
    }

    std::string result = drive + folder + std::string(rest);
    std::replace(result.begin(), result.end(), backslash ? '/' : '\\', separator);
    return result;
}

std::string ResolveFullPath(std::string_view path)
{
    return ResolvePath(path, CurrentFolder());
}

void CreateFolderTree(std::string_view path)
{
    // Parents come before children: "a\b\c" creates "a", then "a\b", and the call after the loop
    // creates the full path.
    for (size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i]))
            platform::create_directory(path.substr(0, i));
    platform::create_directory(path);
}

bool DeleteFolderTree(std::string_view path)
{
    // This stops the empty path, a lone separator and "." before anything is listed.
    if (path.size() < 2)
        return false;
    const std::string folder = EnsureTrailingSlash(path, true);
    std::vector<platform::DirectoryEntry> entries;
    if (!platform::find_files(folder + "*.*", entries))
        return false;
    bool removed = true;
    for (const platform::DirectoryEntry& entry : entries) {
        // Following these would recurse into the same folder or climb into its parent.
        if (entry.name == "." || entry.name == "..")
            continue;
        const std::string entryPath = folder + entry.name;
        const bool isFolder = (entry.attributes & platform::attribute::kDirectory) != 0;
        const bool isLink = (entry.attributes & platform::attribute::kReparsePoint) != 0;
        bool ok = false;
        // A linked folder is removed as an entry of its own; recursing would delete the contents
        // of its target.
        if (isFolder && isLink)
            ok = platform::remove_directory(entryPath);
        else if (isFolder)
            ok = DeleteFolderTree(entryPath);
        else
            ok = platform::delete_file(entryPath);
        removed = removed && ok;
    }
    // The removal stands first in the condition so that it is tried even after an entry failed.
    return platform::remove_directory(path) && removed;
}

int64_t FileModifiedTime(std::string_view path)
{
    std::vector<platform::DirectoryEntry> entries;
    if (!platform::find_files(path, entries) || entries.empty())
        return 0;
    return entries.front().write_time;
}

} // namespace Vorn
