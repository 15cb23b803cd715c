#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// Builds an archive that PakInterface mounts: the directory of every added
// file (flags, name, size, file time), an end marker, then the files' data
// in the same order, every byte scrambled. Problems throw
// std::runtime_error naming the file and what is wrong.
class PakWriter
{
public:
    // Adds a file under `name`, a relative path with '/' or '\' separators;
    // it is stored with single '\' separators. A name with a "." or ".."
    // component, an empty one or one longer than 255 bytes is refused; a
    // name added again replaces the earlier file.
    void AddFile(std::string_view name, std::string bytes, uint64_t file_time = 0);
    // Adds every file below `folder`, named `prefix` + its path inside the
    // folder; symbolic links to folders are not followed. The number of
    // files added.
    size_t AddFolder(std::string_view folder, std::string_view prefix = {});

    size_t FileCount() const { return m_files.size(); }
    // The archive's bytes. Refuses an archive of 4 GB or more, whose
    // offsets would not fit.
    std::string Build() const;
    // Writes the archive in one step: the old file stays until the new one
    // is whole.
    void Save(std::string_view path) const;

private:
    struct File
    {
        std::string name;
        std::string bytes;
        uint64_t file_time = 0;
    };

    static std::string StoredName(std::string_view name);

    std::vector<File> m_files;
    std::map<std::string, size_t> m_index;  // upper-cased name -> file
};

} // namespace Vorn
