#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace datacheck {

// The files of the built data folder, found the way the game's file layer
// finds them: separators '\' or '/', doubled or not, and letter case do not
// matter, and a path may begin with the data folder's own name ("data\Gui\x"
// is "Gui/x" of the folder).
class DataIndex
{
public:
    explicit DataIndex(const std::filesystem::path& root);

    // The path in the index's form: '/'-separated, lower case, relative to
    // the data folder.
    static std::string normal(const std::string& game_path);
    // True when the text names something inside the data folder.
    static bool names_data(const std::string& text);

    bool has_file(const std::string& game_path) const;
    bool has_folder(const std::string& game_path) const;
    // A file as the loaders look for it: the path itself or a folder, else
    // the path with an extension one of the image, sound or font loaders
    // tries, or an image given by its alpha image alone ("_name", "name_"),
    // or a sound by its numbered variants ("name_0" first).
    bool has_loadable(const std::string& game_path) const;
    // A loadable file, or the start of the name of a file in its folder:
    // the code completes some paths the data gives ("end" to "end-normal").
    bool has_name_start(const std::string& game_path) const;

    // The folders (in the index's form) that hold a file of that name.
    std::vector<std::string> folders_with(const std::string& name) const;
    // True when the text ends in an extension one of the loaders reads.
    static bool has_loader_extension(const std::string& text);

    const std::filesystem::path& root() const noexcept { return m_root; }
    // Every XML file, relative to the data folder as found on disk.
    const std::vector<std::string>& xml_files() const noexcept { return m_xml_files; }

private:
    bool has_with_extension(const std::string& normal_path) const;

    std::filesystem::path m_root;
    std::set<std::string> m_files;
    std::set<std::string> m_folders;
    std::map<std::string, std::vector<std::string>> m_folders_by_name;
    std::vector<std::string> m_xml_files;
};

} // namespace datacheck
