/*
 * Produces altered archives and saves as byte strings, puts an archive into a game copy, and reads
 * back what a player's folder holds. Archives are changed either by repacking an edited copy of
 * the demo data or by flipping a byte of the packed form. What can't be made or found comes back
 * empty.
 */
#include "DamagedData.h"

#include "GameCopy.h"

#include "framework/resources/PakFormat.h"
#include "framework/resources/PakWriter.h"
#include "support/TempDir.h"

#include <cstdint>
#include <functional>

namespace fs = std::filesystem;

namespace maintest {

std::string demo_archive()
{
    return testsupport::read_file(VANTREL_DEMO_PAK);
}

namespace {

// The demo data staged, changed by `change` (false: nothing to pack), and packed.
std::string demo_archive_changed(const std::function<bool(const fs::path& data)>& change)
{
    testsupport::TempDir staged;
    const fs::path data = staged.path() / "data";
    fs::copy(VANTREL_DEMO_DATA, data, fs::copy_options::recursive);
    if (!change(data))
        return {};
    Vorn::PakWriter writer;
    writer.AddFolder(data.string(), "data");
    return writer.Build();
}

} // namespace

std::string demo_archive_without(const std::string& below_data)
{
    // Removing a file that does not exist returns false, so a misspelt name gives an empty string,
    // not an unchanged archive.
    return demo_archive_changed([&below_data](const fs::path& data) { return fs::remove(data / below_data); });
}

std::string demo_archive_with(const std::string& below_data, const std::string& bytes)
{
    return demo_archive_changed([&](const fs::path& data) {
        if (!fs::exists(data / below_data))
            return false;
        testsupport::write_file(data / below_data, bytes);
        return true;
    });
}

std::string with_byte_flipped(std::string archive, std::size_t at)
{
    // An offset at or past the end leaves the archive as it was.
    if (at < archive.size())
        archive[at] = static_cast<char>(archive[at] ^ 0x40);
    return archive;
}

std::size_t first_entry_size_offset(const std::string& archive)
{
    // Magic and version, then the record's flags and name length.
    constexpr std::size_t kNameLength = 9;
    if (archive.size() <= kNameLength)
        return archive.size();
    // The length is stored XORed in one byte. A name of 20 characters puts the size at 9 + 1 + 20
    // = 30.
    const auto length = static_cast<unsigned char>(archive[kNameLength] ^ Vorn::kPakScrambleByte);
    return kNameLength + 1 + length;
}

void give_archive(GameCopy& copy, const std::string& bytes)
{
    // Removed first, because writing through the link would change the built archive itself.
    fs::remove(copy.file("main.pak"));
    testsupport::write_file(copy.file("main.pak"), bytes);
}

std::string with_null_plane(const std::string& save)
{
    // The first plane's record: its identity, the factory 0 that names its
    // class, the name's length and the name; the list's count before it.
    const std::string name = "class vantr::game::logic::Plane";
    const std::size_t at = save.find(name);
    // The name must have 16 bytes before it: the list's count and three four-byte fields of the
    // record.
    if (at == std::string::npos || at < 16)
        return {};
    // A name found at 100 means a record starting at 88 and a count at 84. The insertion comes
    // after the count, so that offset stays valid.
    const std::size_t first = at - 12;
    const std::size_t count_at = first - 4;
    std::string damaged = save;
    damaged.insert(first, std::string(8, '\0'));
    std::uint32_t count = 0;
    // The count is little-endian, so it is read from its highest byte down. Raising 255 turns FF
    // 00 00 00 into 00 01 00 00.
    for (int i = 3; i >= 0; --i)
        count = count << 8 | static_cast<unsigned char>(damaged[count_at + std::size_t(i)]);
    ++count;
    for (std::size_t i = 0; i < 4; ++i)
        damaged[count_at + i] = static_cast<char>(count >> (8 * i) & 0xFF);
    return damaged;
}

std::map<std::string, std::string> saved_files(const fs::path& player)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(player / "saves"))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(player / "saves"))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), player / "saves").string()] = testsupport::read_file(entry.path());
    return files;
}

fs::path autosave_of(const fs::path& player, const std::string& level_id)
{
    const fs::path root = player / "saves" / "autosave";
    if (!fs::exists(root))
        return {};
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().filename() == "level_" + level_id)
            return entry.path();
    return {};
}

} // namespace maintest
