/*
 * Collects files in memory and serializes them into one scrambled archive image. AddFolder walks a
 * directory tree and hands each file to AddFile, which normalizes the name and uses the
 * upper-cased form to find duplicates. Build lays out the directory and the data from the same
 * list, and Save writes the result to disk. Nothing reaches the disk before Save.
 */
#include "framework/resources/PakWriter.h"

#include "framework/resources/PakFormat.h"
#include "framework/resources/PakPath.h"
#include "platform/files/FileHandle.h"
#include "platform/files/FileSystem.h"

#include <limits>
#include <stdexcept>

namespace Vorn {

namespace {

template <class T>
void PutInteger(std::string& out, T value)
{
    // Low byte first whatever the host's byte order: 0x0102 as a 16-bit value is written as 02 01.
    for (size_t i = 0; i < sizeof(T); ++i)
        out += static_cast<char>(static_cast<uint8_t>(value >> (8 * i)));
}

std::string ReadWholeFile(const std::string& path)
{
    platform::FileHandle file;
    if (!file.open(path, platform::open_mode::kIn | platform::open_mode::kBinary))
        throw std::runtime_error("Cannot open \"" + path + "\" to pack it");
    std::string bytes;
    char chunk[65536];
    for (;;) {
        size_t got = 0;
        if (!file.read(chunk, sizeof chunk, got))
            throw std::runtime_error("Cannot read \"" + path + "\" to pack it");
        // A successful read of zero bytes marks the end of the file; a failed read throws, so a
        // truncated file is never packed.
        if (got == 0)
            return bytes;
        bytes.append(chunk, got);
    }
}

} // namespace

std::string PakWriter::StoredName(std::string_view name)
{
    std::string stored;
    size_t begin = 0;
    // The bound is inclusive so that the last component is handled too. Empty components are
    // dropped, which removes leading, doubled and trailing separators: "a//b/" becomes "a\b".
    while (begin <= name.size()) {
        size_t end = name.find_first_of("/\\", begin);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view component = name.substr(begin, end - begin);
        if (component == "." || component == "..")
            throw std::runtime_error("Cannot pack \"" + std::string(name) + "\": a stored name has no \".\" or \"..\"");
        if (!component.empty()) {
            if (!stored.empty())
                stored += '\\';
            stored += component;
        }
        begin = end + 1;
    }
    if (stored.empty() || stored.size() > kPakMaxNameLength)
        throw std::runtime_error("Cannot pack \"" + std::string(name) + "\": a stored name has 1 to " +
                                 std::to_string(kPakMaxNameLength) + " bytes");
    return stored;
}

void PakWriter::AddFile(std::string_view name, std::string bytes, uint64_t file_time)
{
    std::string stored = StoredName(name);
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        throw std::runtime_error("Cannot pack \"" + stored + "\": a file of 4 GB or more");
    // Names differing only in ASCII letter case share one slot. A replacement keeps the earlier
    // file's place in the order but takes the new spelling, bytes and time, so the indices in
    // m_index stay valid.
    const auto [found, is_new] = m_index.try_emplace(UpperCaseCopy(stored), m_files.size());
    if (is_new)
        m_files.push_back(File{std::move(stored), std::move(bytes), file_time});
    else
        m_files[found->second] = File{std::move(stored), std::move(bytes), file_time};
}

size_t PakWriter::AddFolder(std::string_view folder, std::string_view prefix)
{
    std::vector<platform::DirectoryEntry> entries;
    const std::string base(folder);
    if (!platform::find_files(base + "/*", entries))
        throw std::runtime_error("Cannot list the folder \"" + base + "\" to pack it");
    size_t added = 0;
    for (const platform::DirectoryEntry& entry : entries) {
        // Recursing into these would walk the same folder again or climb out of it.
        if (entry.name == "." || entry.name == "..")
            continue;
        const std::string path = base + "/" + entry.name;
        const std::string name = std::string(prefix) + (prefix.empty() ? "" : "\\") + entry.name;
        if (entry.attributes & platform::attribute::kDirectory) {
            // Linked folders are skipped because a link to a parent would make the recursion
            // endless.
            if (!(entry.attributes & platform::attribute::kReparsePoint))
                added += AddFolder(path, name);
        } else {
            AddFile(name, ReadWholeFile(path), FileTimeFromUnixSeconds(entry.write_time));
            // A file that replaces an earlier one counts as well, so the sum can exceed the growth
            // of FileCount().
            ++added;
        }
    }
    return added;
}

std::string PakWriter::Build() const
{
    std::string out;
    PutInteger(out, kPakMagic);
    PutInteger(out, kPakVersion);
    for (const File& file : m_files) {
        out += '\0';  // flags
        // One byte holds the length, which is why StoredName limits it. Directory records carry no
        // data offset, so a file's place follows from the sizes before it, and both loops must run
        // in the same order.
        out += static_cast<char>(file.name.size());
        out += file.name;
        PutInteger(out, static_cast<uint32_t>(file.bytes.size()));
        PutInteger(out, file.file_time);
    }
    out += static_cast<char>(kPakEndOfDirectory);
    // Summed in 64 bits, since files that each fit 32 bits can together exceed them.
    uint64_t total = out.size();
    for (const File& file : m_files)
        total += file.bytes.size();
    if (total > std::numeric_limits<uint32_t>::max())
        throw std::runtime_error("Cannot build an archive of " + std::to_string(total) + " bytes: the limit is 4 GB");
    out.reserve(static_cast<size_t>(total));
    for (const File& file : m_files)
        out += file.bytes;
    // Scrambling comes last and covers header, directory and data alike; applying the same XOR
    // again restores the bytes.
    for (char& c : out)
        c = static_cast<char>(static_cast<uint8_t>(c) ^ kPakScrambleByte);
    return out;
}

void PakWriter::Save(std::string_view path) const
{
    // Build runs before the write starts, so an archive it refuses leaves the existing file
    // untouched.
    if (!platform::write_file_atomic(path, Build()))
        throw std::runtime_error("Cannot write the archive \"" + std::string(path) + "\"");
}

} // namespace Vorn
