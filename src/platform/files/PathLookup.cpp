/*
 * Turns a windows-1251 path into the UTF-8 name found on disk, ignoring case. native_path first
 * tries the name as written; only if that does not exist does it walk the components, and
 * find_nocase lists the folder for one that has no exact match. Comparison folds single bytes and
 * does not depend on the locale.
 */
#include "platform/files/PathLookup.h"

#include "platform/system/CodePage.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

bool exists(const std::string& native)
{
    struct stat info;
    // lstat lets a dangling link count as an existing name.
    return ::lstat(native.c_str(), &info) == 0;
}

// The entry of folder `native_folder` whose name equals `name` ignoring
// case; empty when there is none. Of several, the first in byte order wins so
// the answer does not depend on the order the folder lists them in.
std::string find_nocase(const std::string& native_folder, std::string_view name)
{
    DIR* dir = ::opendir(native_folder.empty() ? "." : native_folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        bool lossy = false;
        std::string ansi = utf8_to_ansi(entry->d_name, &lossy);
        // A lossy conversion has replaced characters, so such a name could seem equal to one it is
        // not.
        if (lossy || !equal_nocase(ansi, name))
            continue;
        if (found.empty() || found.compare(entry->d_name) > 0)
            found = entry->d_name;
    }
    ::closedir(dir);
    return found;
}

} // namespace

char fold_case(char c)
{
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u + 32);
    // 0xC0 becomes 0xE0. Ё lies outside this range and has its own case below.
    if (u >= 0xC0 && u <= 0xDF)  // Cyrillic capitals А..Я
        return static_cast<char>(u + 32);
    if (u == 0xA8)  // Ё
        return static_cast<char>(0xB8);
    return c;
}

bool equal_nocase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold_case(a[i]) != fold_case(b[i]))
            return false;
    return true;
}

std::string normalise_path(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        bool separator = c == '\\' || c == '/';
        if (separator && !out.empty() && out.back() == '/')
            continue;
        out.push_back(separator ? '/' : c);
    }
    // "a//b/" becomes "a/b", while the root "/" keeps its only character.
    if (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

std::string native_path(std::string_view path)
{
    const std::string normal = normalise_path(path);
    std::string exact = ansi_to_utf8(normal);
    if (exact.empty() || exists(exact))
        return exact;

    // The failed probes below change errno, which should tell the caller only about its own later
    // call.
    const int saved_errno = errno;
    std::string result = normal.front() == '/' ? "/" : "";
    size_t pos = result.size();
    bool resolving = true;
    while (pos < normal.size()) {
        size_t end = normal.find('/', pos);
        if (end == std::string::npos)
            end = normal.size();
        std::string_view component(normal.data() + pos, end - pos);
        std::string native_component = ansi_to_utf8(component);
        if (!result.empty() && result.back() != '/')
            result.push_back('/');
        // "." and ".." are passed on without a lookup.
        if (resolving && component != "." && component != ".." &&
            !exists(result + native_component)) {
            std::string folder = result;
            // `result` ends in a separator here, which is dropped unless it is the root; an empty
            // one means the current folder.
            if (folder.size() > 1)
                folder.pop_back();
            std::string found = find_nocase(folder, component);
            if (found.empty())
                resolving = false;
            else
                native_component = found;
        }
        result += native_component;
        pos = end + 1;
    }
    errno = saved_errno;
    return result;
}

} // namespace platform
