/*
 * Cuts and joins paths as text, and fetches system paths into fixed-size buffers. The system
 * queries go through store, which returns the length, so a caller tests for 0 to learn that a path
 * is unknown or too long to hold. Cutting and joining never ask the file system.
 */
#include "vantr/Paths.h"

#include "platform/system/CodePage.h"
#include "platform/files/Folders.h"

#include <string>

namespace vantr {

namespace {

// Stores a system answer; an answer that does not fit counts as none.
std::size_t store(const std::string& text, PathBuffer& out)
{
    // A refused assign keeps the old content, so the buffer is emptied here; otherwise a caller
    // could take a stale path for the answer.
    if (!out.assign(StrRange(text)))
        out.assign("");
    return out.size();
}

} // namespace

void split_path(StrRange path, StrRange& folder, StrRange& name, StrRange& extension)
{
    std::size_t separator = path.find_last_of(kSeparators);
    if (separator == StrRange::npos) {
        folder = StrRange(path.begin(), std::size_t{0});
        name = path;
    } else {
        folder = StrRange(path.begin(), separator);
        name = StrRange(path.begin() + separator + 1, path.end());
    }
    std::size_t point = name.find_last_of(".\\/");
    if (point != StrRange::npos && name.begin()[point] == '.') {
        // Taken before name is shortened, because it needs the old end: b.tar.gz gives .gz, then
        // b.tar.
        extension = StrRange(name.begin() + point, name.end());
        name = StrRange(name.begin(), point);
    } else {
        extension = StrRange(name.end(), std::size_t{0});
    }
}

bool join_path(StrRange folder, StrRange name, StrRange extension, PathBuffer& out)
{
    // Built aside, so out stays whole on failure and may itself hold the folder or name passed in.
    PathBuffer result;
    bool ok = result.append(folder);
    if (!folder.empty() && folder.find_last_of(kSeparators) != folder.size() - 1)
        ok = ok && result.append("/");
    ok = ok && result.append(name) && result.append(extension);
    if (ok)
        out = result;
    return ok;
}

std::size_t get_module_path(PathBuffer& out)
{
    return store(platform::module_path(), out);
}

std::size_t to_short_path(std::wstring_view path, PathBuffer& out)
{
    return store(platform::wide_to_ansi(path), out);
}

std::size_t get_special_folder(PathBuffer& out, int folder_id)
{
    switch (folder_id) {
    case special_folder::kAppData: return store(platform::app_data_folder(), out);
    case special_folder::kCommonAppData: return store(platform::all_users_data_folder(), out);
    // An id not listed gives an empty buffer and 0.
    default: return store({}, out);
    }
}

std::size_t get_app_data_folder(PathBuffer& out)
{
    return get_special_folder(out, special_folder::kAppData);
}

std::size_t get_current_folder(PathBuffer& out)
{
    return store(platform::current_folder(), out);
}

std::size_t get_temp_folder(PathBuffer& out)
{
    return store(platform::temp_folder(), out);
}

} // namespace vantr
