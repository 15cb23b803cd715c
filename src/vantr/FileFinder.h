#pragma once

#include "platform/files/FileSystem.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vantr {

// The entries of a folder whose names match a wildcard pattern ('*' and
// '?', ignoring case), e.g. "data/levels/*.xml", in name order.
class FileFinder
{
public:
    // Filter bits.
    static constexpr int kFolders = 1;
    static constexpr int kFiles = 2;

    struct Entry
    {
        // Flag bits.
        static constexpr int kArchive = 1;
        static constexpr int kHidden = 2;
        static constexpr int kReadOnly = 4;
        static constexpr int kFolder = 8;
        static constexpr int kSystem = 16;

        int flags = 0;
        std::string folder;
        std::string name;

        // folder, "/" unless the folder is empty or ends in a separator, name.
        std::string path() const;
    };

    class iterator
    {
    public:
        iterator() = default;
        const Entry& operator*() const { return m_entry; }
        const Entry* operator->() const { return &m_entry; }
        iterator& operator++();
        // Iterators compare by validity: every exhausted one equals end().
        bool operator==(const iterator& other) const { return m_valid == other.m_valid; }

    private:
        friend class FileFinder;
        iterator(const FileFinder& finder, std::size_t index);
        void settle();

        const FileFinder* m_finder = nullptr;
        std::size_t m_index = 0;
        Entry m_entry;
        bool m_valid = false;
    };

    // Finds at once; `filter` chooses folders, files or both. "." and ".."
    // are ordinary folder entries.
    FileFinder(const std::string& pattern, int filter);

    iterator begin() const { return iterator(*this, 0); }
    iterator end() const { return iterator(); }

private:
    bool accepted(const platform::DirectoryEntry& entry) const;

    std::string m_pattern;
    int m_filter;
    std::string m_folder;
    std::vector<platform::DirectoryEntry> m_entries;
};

} // namespace vantr
