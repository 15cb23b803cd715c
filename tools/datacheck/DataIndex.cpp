/*
 * Reads the data folder once and answers lookups from memory afterwards. Files and folders are
 * kept in lower case with forward slashes, and lookups by path bring the game's spelling to that
 * same form first, so case, backslashes and a leading "data\" make no difference. On top of exact
 * lookup there are looser ones that follow how the game completes a name: by extension, by alpha
 * image, by sound variant or by a common beginning.
 */
#include "DataIndex.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace datacheck {

namespace {

// What the image decoder, the sound manager and the music back ends try
// after a name without an extension, and the descriptors, level files and
// playlists the game opens by name.
constexpr const char* kExtensions[] = {".tga", ".jpg", ".gif", ".png", ".j2k", ".jp2", ".wav",
                                       ".ogg", ".mp3", ".au",  ".txt", ".dat", ".xml"};

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

DataIndex::DataIndex(const std::filesystem::path& root) : m_root(root)
{
    if (!std::filesystem::is_directory(root))
        throw std::runtime_error("no data folder at " + root.string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        // The lookup sets get the lower-case form, while the list of XML files keeps the spelling
        // on disk, which is needed to open them where case matters.
        const std::string file = lower(relative);
        m_files.insert(file);
        const auto slash = file.rfind('/');
        // For a file directly in the root, npos + 1 wraps to 0, so the whole name becomes the key
        // and the folder is empty.
        m_folders_by_name[file.substr(slash + 1)].push_back(slash == std::string::npos ? "" : file.substr(0, slash));
        // A folder counts by the files it holds: an empty one gives nothing.
        for (auto slash = file.rfind('/'); slash != std::string::npos && slash > 0; slash = file.rfind('/', slash - 1))
            m_folders.insert(file.substr(0, slash));
        if (lower(entry.path().extension().string()) == ".xml")
            m_xml_files.push_back(relative);
    }
    // Directory iteration has no fixed order; sorting keeps the order of the files stable between
    // runs.
    std::sort(m_xml_files.begin(), m_xml_files.end());
}

std::string DataIndex::normal(const std::string& game_path)
{
    std::string path;
    for (const char c : game_path)
    {
        const char next = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Drops leading and doubled slashes, so "\Data\\Images/Gem.png" becomes
        // "data/images/gem.png" here and "images/gem.png" once the prefix is cut below.
        if (next == '/' && (path.empty() || path.back() == '/'))
            continue;
        path += next;
    }
    while (path.starts_with("./"))
        path.erase(0, 2);
    // Comes after the "./" loop so that "./data/x" loses both prefixes.
    if (path.starts_with("data/"))
        path.erase(0, 5);
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

bool DataIndex::names_data(const std::string& text)
{
    // Something must follow the slash: "data/" alone has 5 characters and does not count. The size
    // test also guards the access to the fifth character.
    return text.size() > 5 && lower(text.substr(0, 4)) == "data" && (text[4] == '/' || text[4] == '\\');
}

bool DataIndex::has_file(const std::string& game_path) const
{
    return m_files.count(normal(game_path)) != 0;
}

bool DataIndex::has_folder(const std::string& game_path) const
{
    const std::string path = normal(game_path);
    // An empty path is the data root itself, which is not in the set.
    return path.empty() || m_folders.count(path) != 0;
}

bool DataIndex::has_with_extension(const std::string& normal_path) const
{
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* extension) { return m_files.count(normal_path + extension) != 0; });
}

bool DataIndex::has_loadable(const std::string& game_path) const
{
    const std::string path = normal(game_path);
    if (m_files.count(path) || m_folders.count(path) || has_with_extension(path))
        return true;
    const auto separator = path.rfind('/');
    const std::size_t name_start = separator == std::string::npos ? 0 : separator + 1;
    // An underscore before or after the name marks an alpha image: for "images/gem" these are
    // "images/_gem" and "images/gem_", each tried with the known extensions.
    const std::string alpha_prefixed = path.substr(0, name_start) + "_" + path.substr(name_start);
    // A sound is played as one of its numbered variants when it has them.
    return has_with_extension(alpha_prefixed) || has_with_extension(path + "_") || has_with_extension(path + "_0");
}

std::vector<std::string> DataIndex::folders_with(const std::string& name) const
{
    const auto found = m_folders_by_name.find(lower(name));
    return found == m_folders_by_name.end() ? std::vector<std::string>{} : found->second;
}

bool DataIndex::has_loader_extension(const std::string& text)
{
    const auto dot = text.rfind('.');
    // A dot before the last separator belongs to a folder, so "v1.2/readme" has no extension.
    if (dot == std::string::npos || text.find_first_of("/\\", dot) != std::string::npos)
        return false;
    const std::string extension = lower(text.substr(dot));
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* known) { return extension == known; });
}

bool DataIndex::has_name_start(const std::string& game_path) const
{
    if (has_loadable(game_path))
        return true;
    const std::string path = normal(game_path);
    // The set is sorted, so names beginning with the path follow from its lower bound: "images/ge"
    // lands on "images/gem.png" without a scan.
    const auto completed = m_files.lower_bound(path);
    return completed != m_files.end() && completed->starts_with(path) &&
           completed->find('/', path.size()) == std::string::npos;
}

} // namespace datacheck
