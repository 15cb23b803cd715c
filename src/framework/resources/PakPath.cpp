#include "framework/resources/PakPath.h"

#include "platform/files/Folders.h"

namespace Vorn {

namespace {

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsAbsolute(std::string_view path)
{
    return (!path.empty() && IsSeparator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

// The length of the current-folder prefix (with one separator after it) that
// `path` begins with, ignoring letter case and separator kind; 0 when none.
size_t CurrentFolderPrefix(std::string_view path)
{
    std::string folder = platform::current_folder();
    if (folder.empty() || folder.size() > kMaxCurrentFolderLength)
        return 0;
    if (!IsSeparator(folder.back()))
        folder += '/';
    if (path.size() < folder.size())
        return 0;
    for (size_t i = 0; i < folder.size(); ++i) {
        const bool same = IsSeparator(folder[i]) ? IsSeparator(path[i]) : UpperAscii(folder[i]) == UpperAscii(path[i]);
        if (!same)
            return 0;
    }
    return folder.size();
}

} // namespace

std::string UpperCaseCopy(std::string_view text)
{
    std::string copy(text);
    for (char& c : copy)
        c = UpperAscii(c);
    return copy;
}

std::string NormalizePakPath(std::string_view path)
{
    if (IsAbsolute(path))
        path.remove_prefix(CurrentFolderPrefix(path));

    std::string key;
    bool after_separator = false;
    for (size_t i = 0; i < path.size() && path[i] != '\0'; ++i) {
        const char c = path[i];
        if (IsSeparator(c)) {
            if (!after_separator)
                key += '\\';
            after_separator = true;
        } else if (c == '.' && after_separator && i + 1 < path.size() && path[i + 1] == '.') {
            // Step back over the separator just written and the component
            // before it, never before the start.
            if (!key.empty() && key.back() == '\\')
                key.pop_back();
            const size_t cut = key.rfind('\\');
            key.erase(cut == std::string::npos ? 0 : cut + 1);
            ++i;
        } else {
            key += UpperAscii(c);
            after_separator = false;
        }
    }
    return key;
}

} // namespace Vorn
