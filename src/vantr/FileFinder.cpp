/*
 * Runs a wildcard search once, at construction, and lets iterators walk the stored result. An
 * iterator stops only on entries the filter accepts and keeps its own copy of the current one,
 * with the folder part of the pattern filled in. It points back at the finder, which must
 * therefore outlive it.
 */
#include "vantr/FileFinder.h"

#include "vantr/Paths.h"

namespace vantr {

namespace {

int entry_flags(uint32_t attributes)
{
    using namespace platform::attribute;
    using Entry = FileFinder::Entry;
    int flags = 0;
    if (attributes & kArchive) flags |= Entry::kArchive;
    if (attributes & kHidden) flags |= Entry::kHidden;
    if (attributes & kReadOnly) flags |= Entry::kReadOnly;
    if (attributes & kDirectory) flags |= Entry::kFolder;
    if (attributes & kSystem) flags |= Entry::kSystem;
    return flags;
}

} // namespace

std::string FileFinder::Entry::path() const
{
    std::string result = folder;
    if (!result.empty() && result.back() != '/' && result.back() != '\\')
        result += '/';
    return result + name;
}

FileFinder::FileFinder(const std::string& pattern, int filter)
    : m_pattern(pattern), m_filter(filter)
{
    StrRange folder, name, extension;
    split_path(StrRange(m_pattern), folder, name, extension);
    m_folder = folder.str();
    platform::find_files(m_pattern, m_entries);
}

bool FileFinder::accepted(const platform::DirectoryEntry& entry) const
{
    bool folder = (entry.attributes & platform::attribute::kDirectory) != 0;
    return folder ? (m_filter & kFolders) != 0 : (m_filter & kFiles) != 0;
}

FileFinder::iterator::iterator(const FileFinder& finder, std::size_t index)
    : m_finder(&finder), m_index(index)
{
    settle();
}

FileFinder::iterator& FileFinder::iterator::operator++()
{
    // An exhausted iterator stays as it is; a default one has no finder, so settle must not run on
    // it.
    if (m_valid) {
        ++m_index;
        settle();
    }
    return *this;
}

void FileFinder::iterator::settle()
{
    const auto& entries = m_finder->m_entries;
    // An accepted entry at the current index is kept. With kFiles and the entries ".", ".." and
    // "a.xml", index 0 moves on to 2.
    while (m_index < entries.size() && !m_finder->accepted(entries[m_index]))
        ++m_index;
    m_valid = m_index < entries.size();
    if (m_valid) {
        m_entry.flags = entry_flags(entries[m_index].attributes);
        m_entry.folder = m_finder->m_folder;
        m_entry.name = entries[m_index].name;
    }
}

} // namespace vantr
