/*
 * Serves files out of archives held whole in memory, falling back to loose files. Mounting reads
 * the image, checks its directory and adds the entries to m_table under their keys; Open then
 * looks a path up there and returns a file that refers either to an entry or to a PlainFile. The
 * reading methods branch on that choice and unscramble bytes as they copy them, moving the file's
 * position, which stays between 0 and the entry's size. Finds walk the same table first and a
 * listing of loose files afterwards.
 */
#include "framework/resources/PakInterface.h"

#include "framework/resources/PakFile.h"
#include "framework/resources/PakFindData.h"
#include "framework/resources/PakFindHandle.h"
#include "framework/resources/PakFormat.h"
#include "framework/resources/PakHook.h"
#include "framework/resources/PakPath.h"
#include "platform/files/FileHandle.h"
#include "platform/files/FileSystem.h"
#include "vantr/LogChannel.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Vorn {

namespace {

constexpr int kCr = 13;
constexpr int kLf = 10;

const vantr::LogChannel& PakErrors()
{
    // Never destroyed: files may be mounted while the process exits.
    static const vantr::LogChannel* const channel =
        new vantr::LogChannel("Resources.PakInterface", vantr::LogChannel::kError);
    return *channel;
}

// Matches the whole mode regardless of case, so a mode such as r+ does not count as reading and
// goes to loose files.
bool IsReadMode(std::string_view mode)
{
    const std::string upper = UpperCaseCopy(mode);
    return upper == "R" || upper == "RB" || upper == "RT";
}

// Reads unscrambled little-endian fields from an archive image, never past
// its end.
class DirectoryReader
{
public:
    explicit DirectoryReader(const std::vector<unsigned char>& image) : m_image(image) {}

    size_t Offset() const { return m_at; }

    bool Take(void* out, size_t count)
    {
        // m_at never exceeds the image size, so this subtraction cannot wrap, whereas adding count
        // to m_at could. Nothing is consumed when the bytes do not suffice.
        if (m_image.size() - m_at < count)
            return false;
        auto* bytes = static_cast<unsigned char*>(out);
        for (size_t i = 0; i < count; ++i)
            bytes[i] = m_image[m_at + i] ^ kPakScrambleByte;
        m_at += count;
        return true;
    }

    template <class T>
    bool TakeInteger(T& value)
    {
        unsigned char bytes[sizeof(T)];
        if (!Take(bytes, sizeof(T)))
            return false;
        value = 0;
        // Assembles the value from the lowest byte up, independent of the machine's byte order:
        // 0x34, 0x12 becomes 0x1234.
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(bytes[i]) << (8 * i);
        return true;
    }

private:
    const std::vector<unsigned char>& m_image;
    size_t m_at = 0;
};

struct DirectoryRecord
{
    std::string name;
    uint32_t size = 0;
    uint64_t file_time = 0;
};

// The records of the directory; an error text when it is not whole.
std::string ReadDirectory(DirectoryReader& reader, std::vector<DirectoryRecord>& records)
{
    uint32_t magic = 0;
    uint32_t version = 0;
    if (!reader.TakeInteger(magic) || !reader.TakeInteger(version))
        return "the file is too short for an archive header";
    if (magic != kPakMagic)
        return "the file is not an archive (wrong magic)";
    if (version != kPakVersion)
        return "archive version " + std::to_string(version) + " is not supported";
    for (;;) {
        uint8_t flags = 0;
        if (!reader.TakeInteger(flags))
            return "the directory ends without its end marker after " + std::to_string(records.size()) + " records";
        // The end marker is the one successful way out of the loop; the record's other fields are
        // not read after it.
        if (flags & kPakEndOfDirectory)
            return {};
        DirectoryRecord record;
        uint8_t length = 0;
        bool whole = reader.TakeInteger(length);
        if (whole) {
            record.name.resize(length);
            // The order of these calls is the order of the fields in the file, and the first one
            // that fails stops the rest.
            whole = reader.Take(record.name.data(), length) && reader.TakeInteger(record.size) &&
                    reader.TakeInteger(record.file_time);
        }
        if (!whole)
            return "directory record " + std::to_string(records.size() + 1) + " is cut off by the end of the file";
        records.push_back(std::move(record));
    }
}

// The position must be below the entry's size; callers check this, as nothing here does.
uint8_t EntryByte(const PakEntry& entry, uint32_t position)
{
    return entry.archive->image[entry.start + position] ^ kPakScrambleByte;
}

// The entry's bytes from `position` on, still scrambled.
const uint8_t* EntryBytes(const PakEntry& entry, uint32_t position)
{
    return entry.archive->image.data() + entry.start + position;
}

// Blocks of a fixed size over separate buffers, which the compiler turns
// into wide exclusive-ors; the rest byte by byte.
void Unscramble(const uint8_t* __restrict in, uint8_t* __restrict out, size_t count)
{
    constexpr size_t kBlock = 32;
    size_t i = 0;
    // For 70 bytes this handles two blocks, 64 bytes, and leaves 6 to the loop below.
    for (; count - i >= kBlock; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k)
            out[i + k] = in[i + k] ^ kPakScrambleByte;
    for (; i < count; ++i)
        out[i] = in[i] ^ kPakScrambleByte;
}

// Exclusive-or is its own inverse, so a scrambled image can be searched for the scrambled forms,
// 0xFA and 0xFD, directly.
constexpr uint8_t kScrambledCr = kCr ^ kPakScrambleByte;
constexpr uint8_t kScrambledLf = kLf ^ kPakScrambleByte;

} // namespace

PakInterface::PakInterface()
{
    // When another interface is already published this has no effect, and the new object serves
    // just those who call it directly.
    PublishPakHook(this);
}

PakInterface::~PakInterface()
{
    WithdrawPakHook(this);
}

PakInterface& PakInterface::Instance()
{
    // Allocated and never deleted, so its destructor does not run at exit and the archives stay
    // readable until the process ends.
    static PakInterface* const instance = new PakInterface;
    return *instance;
}

// Keeps the reason in m_mount_error and logs it; the constant false lets MountArchive refuse in a
// single return statement.
bool PakInterface::Refuse(std::string_view path, const std::string& reason)
{
    m_mount_error = "Cannot mount the archive \"" + std::string(path) + "\": " + reason;
    PakErrors().entry() << m_mount_error << std::endl;
    return false;
}

bool PakInterface::MountArchive(std::string_view path)
{
    // Cleared first because a file that cannot be opened returns false with no error text, while a
    // refused archive leaves one.
    m_mount_error.clear();
    platform::FileHandle file;
    if (!file.open(path, platform::open_mode::kIn | platform::open_mode::kBinary))
        return false;
    const int64_t size = file.size();
    if (size < 0)
        return Refuse(path, "its size cannot be read");
    // Entries keep offsets and sizes in 32 bits, so a larger image could not be addressed.
    if (size > std::numeric_limits<uint32_t>::max())
        return Refuse(path, "it is larger than 4 GB");

    auto archive = std::make_unique<PakArchive>();
    archive->path = std::string(path);
    archive->image.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < archive->image.size()) {
        size_t got = 0;
        // A read that succeeds with no bytes is refused as well; otherwise a file that became
        // shorter would keep this loop running forever.
        if (!file.read(archive->image.data() + done, archive->image.size() - done, got) || got == 0)
            return Refuse(path, "it could not be read whole");
        done += got;
    }
    // Entries point at this archive object, so it has to outlive them; the list takes ownership
    // before the first entry is made.
    const PakArchive& mounted = *m_archives.emplace_back(std::move(archive));
    // The archive file itself becomes an entry that covers the whole image from byte 0.
    m_table[NormalizePakPath(path)] = PakEntry{&mounted, std::string(path), 0, 0, static_cast<uint32_t>(size)};

    // Every record is checked before any enters the table, so a damaged
    // archive shadows no loose file.
    DirectoryReader reader(mounted.image);
    std::vector<DirectoryRecord> records;
    const std::string error = ReadDirectory(reader, records);
    if (!error.empty())
        return Refuse(path, error);
    const uint64_t directory_end = reader.Offset();
    // The directory stores sizes but no offsets, so each start is the sum of what came before.
    // With the directory ending at byte 100 and sizes 30 and 20, the entries start at 100 and 130
    // and the file must be 150 bytes long. The sum is kept in 64 bits so that large sizes cannot
    // wrap past the check.
    uint64_t offset = directory_end;
    for (const DirectoryRecord& record : records) {
        if (offset + record.size > mounted.image.size())
            return Refuse(path, "entry \"" + record.name + "\" ends at byte " +
                                    std::to_string(offset + record.size) + ", beyond the end of the file (" +
                                    std::to_string(mounted.image.size()) + " bytes)");
        offset += record.size;
    }
    // The data fills the file exactly: a size changed in the directory
    // would otherwise shift every later entry onto its neighbour's bytes.
    if (offset != mounted.image.size())
        return Refuse(path, "its entries end at byte " + std::to_string(offset) + ", short of the end of the file (" +
                                std::to_string(mounted.image.size()) + " bytes)");
    offset = directory_end;
    for (DirectoryRecord& record : records) {
        // An entry already stored under this key is replaced, so the archive mounted later wins.
        // The name is only upper-cased here, and Open finds it only if that equals the normalised
        // form of the requested path.
        PakEntry& entry = m_table[UpperCaseCopy(record.name)];
        entry = PakEntry{&mounted, std::move(record.name), record.file_time, static_cast<uint32_t>(offset),
                         record.size};
        offset += record.size;
    }
    return true;
}

PakFile* PakInterface::Open(std::string_view path, std::string_view mode)
{
    // An empty key stands for a mode that does not read, which skips the table and goes straight
    // to the loose file.
    const std::string key = IsReadMode(mode) ? NormalizePakPath(path) : std::string();
    if (!key.empty() && key.size() <= kMaxPakKeyLength) {
        const auto found = m_table.find(key);
        if (found != m_table.end()) {
            auto* file = new PakFile;
            file->entry = &found->second;
            return file;
        }
    }
    auto plain = std::make_unique<PlainFile>();
    if (!plain->Open(path, mode))
        return nullptr;
    auto* file = new PakFile;
    file->plain = std::move(plain);
    return file;
}

int PakInterface::Close(PakFile* file)
{
    if (file == nullptr)
        return -1;
    // An entry has nothing to close and gives 0. The file is freed even when closing the loose
    // file reports a failure.
    const int result = file->plain ? file->plain->Close() : 0;
    delete file;
    return result;
}

int PakInterface::Seek(PakFile* file, int64_t offset, int origin)
{
    if (file == nullptr)
        return -1;
    if (file->plain)
        return file->plain->Seek(offset, origin);
    const int64_t size = file->entry->size;
    int64_t target = file->position;
    switch (origin) {
    case 0: target = offset; break;
    case 1: target += offset; break;
    case 2: target = size + offset; break;
    default: break;
    }
    // A target outside the entry is clamped and still reported as success: with size 100 and
    // position 40, moving by -60 from the current position lands on 0, and 10 past the end lands
    // on 100. An unknown origin leaves the position where it was.
    file->position = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, size));
    return 0;
}

int PakInterface::Tell(PakFile* file)
{
    if (file == nullptr)
        return -1;
    if (file->plain)
        return static_cast<int>(file->plain->Tell());
    return static_cast<int>(file->position);
}

size_t PakInterface::Read(void* buffer, size_t element_size, size_t count, PakFile* file)
{
    // An element size of 0 must leave here, since it is a divisor below.
    if (file == nullptr || element_size == 0)
        return 0;
    if (file->plain)
        return file->plain->Read(buffer, element_size, count);
    const PakEntry& entry = *file->entry;
    const size_t left = entry.size - file->position;
    // Comparing by division avoids overflow in the product. With 10 bytes left, 5 elements of 4
    // bytes copy all 10 and return 2, so the position also passes the incomplete third element; 2
    // elements copy just 8.
    const size_t bytes = count > left / element_size ? left : element_size * count;
    Unscramble(EntryBytes(entry, file->position), static_cast<uint8_t*>(buffer), bytes);
    file->position += static_cast<uint32_t>(bytes);
    return bytes / element_size;
}

int PakInterface::GetChar(PakFile* file)
{
    if (file == nullptr)
        return -1;
    if (file->plain)
        return file->plain->GetChar();
    // Carriage returns are dropped whatever mode the file was opened with, so CR LF reads as a
    // single LF. An entry whose remainder is all carriage returns is used up and gives -1.
    while (file->position < file->entry->size) {
        const uint8_t c = EntryByte(*file->entry, file->position++);
        if (c != kCr)
            return c;
    }
    return -1;
}

uint16_t PakInterface::GetWideChar(PakFile* file)
{
    if (file == nullptr)
        return 0xFFFF;
    if (file->plain)
        return file->plain->GetWideChar();
    // A single byte left over at the end is not consumed and gives 0xFFFF. The subtraction cannot
    // wrap because the position never exceeds the size.
    while (file->entry->size - file->position >= 2) {
        const uint16_t low = EntryByte(*file->entry, file->position);
        const uint16_t high = EntryByte(*file->entry, file->position + 1);
        file->position += 2;
        const auto value = static_cast<uint16_t>(low | (high << 8));
        if (value != kCr)
            return value;
    }
    return 0xFFFF;
}

int PakInterface::UngetChar(int c, PakFile* file)
{
    if (file == nullptr)
        return -1;
    if (file->plain)
        return file->plain->UngetChar(c);
    // Only the position moves back, by one byte; c is not stored, so the next read returns what
    // the archive holds there. At position 0 nothing moves, yet c is still returned.
    if (file->position > 0)
        --file->position;
    return c;
}

char* PakInterface::GetLine(char* buffer, int length, PakFile* file)
{
    if (file == nullptr || buffer == nullptr || length <= 0)
        return nullptr;
    if (file->plain)
        return file->plain->GetLine(buffer, length);
    const uint32_t size = file->entry->size;
    if (file->position >= size)
        return nullptr;
    // The line is searched for in the scrambled image, a stretch between
    // carriage returns at a time, and each stretch unscrambled whole.
    auto* out = reinterpret_cast<uint8_t*>(buffer);
    size_t stored = 0;
    // One byte is reserved for the terminator, so a length of 1 gives an empty string without
    // advancing.
    const size_t room = static_cast<size_t>(length) - 1;
    while (stored < room && file->position < size) {
        const uint8_t* in = EntryBytes(*file->entry, file->position);
        size_t count = std::min<size_t>(size - file->position, room - stored);
        // The LF is sought first to limit the stretch to this line, so the search for a CR cannot
        // reach into the next one.
        const void* lf = std::memchr(in, kScrambledLf, count);
        if (lf != nullptr)
            count = static_cast<size_t>(static_cast<const uint8_t*>(lf) - in) + 1;
        const void* cr = std::memchr(in, kScrambledCr, count);
        const bool skipsCr = cr != nullptr;
        if (skipsCr)
            count = static_cast<size_t>(static_cast<const uint8_t*>(cr) - in);
        Unscramble(in, out + stored, count);
        stored += count;
        // Steps over the CR without storing it. For ab CR LF the first pass stores ab and moves 3
        // bytes, and the second stores the LF and ends the line.
        file->position += static_cast<uint32_t>(count + (skipsCr ? 1 : 0));
        // When a CR cut the stretch short, the LF found lies behind it and has not been copied
        // yet, so the loop goes on.
        if (lf != nullptr && !skipsCr)
            break;
    }
    buffer[stored] = '\0';
    return buffer;
}

int PakInterface::AtEnd(PakFile* file)
{
    if (file == nullptr)
        return 1;
    if (file->plain)
        return file->plain->AtEnd() ? 1 : 0;
    return file->position >= file->entry->size ? 1 : 0;
}

bool PakInterface::FindInArchive(PakFindHandle& handle, PakFindData& data) const
{
    const std::string_view pattern = handle.pattern;
    const size_t star = pattern.find('*');
    // Without a star the archives yield nothing and the search is left to the loose files, even if
    // a key equals the pattern.
    if (star == std::string_view::npos)
        return false;
    const std::string_view prefix = pattern.substr(0, star);
    // Only the first star is a wildcard; what follows is compared literally as the key's ending,
    // except that an empty rest or .* accepts any ending.
    const std::string_view rest = pattern.substr(star + 1);
    // Resumes strictly after the last key yielded instead of keeping an iterator, so no key is
    // repeated and the handle holds no reference into the table.
    auto it = handle.archive_started ? m_table.upper_bound(handle.last_key) : m_table.begin();
    for (; it != m_table.end(); ++it) {
        const std::string_view key = it->first;
        if (!key.starts_with(prefix))
            continue;
        if (!rest.empty() && rest != ".*" && !key.ends_with(rest))
            continue;
        // As many characters from the key's end as the rest has; a backslash among them marks the
        // result as a folder. The minimum matters for .* with a shorter key, where the start
        // position would otherwise wrap.
        const std::string_view tail = key.substr(key.size() - std::min(rest.size(), key.size()));
        const PakEntry& entry = it->second;
        data.attributes = tail.find('\\') != std::string_view::npos ? platform::attribute::kDirectory : 0;
        const size_t cut = entry.name.rfind('\\');
        data.file_name = cut == std::string::npos ? entry.name : entry.name.substr(cut + 1);
        data.size = entry.size;
        data.creation_time = data.last_access_time = data.last_write_time = entry.file_time;
        handle.archive_started = true;
        handle.last_key = it->first;
        return true;
    }
    return false;
}

bool PakInterface::FindFirstFile(PakFindHandle& handle, PakFindData& data)
{
    // Set before the search, so that FindNext stays with the loose files from now on, even when
    // none are found.
    handle.listing_files = true;
    handle.files.clear();
    handle.next_file = 0;
    if (!platform::find_files(handle.pattern, handle.files))
        return false;
    return FindNextFile(handle, data);
}

bool PakInterface::FindNextFile(PakFindHandle& handle, PakFindData& data)
{
    if (handle.next_file >= handle.files.size())
        return false;
    const platform::DirectoryEntry& found = handle.files[handle.next_file++];
    data.attributes = found.attributes;
    data.file_name = found.name;
    data.size = static_cast<uint32_t>(found.size);
    // The write time stands in for all three times. Unix second 0 becomes 116444736000000000
    // ticks.
    data.creation_time = data.last_access_time = data.last_write_time = FileTimeFromUnixSeconds(found.write_time);
    return true;
}

PakFindHandle* PakInterface::FindFirst(std::string_view pattern, PakFindData& data)
{
    auto handle = std::make_unique<PakFindHandle>();
    handle->pattern = NormalizePakPath(pattern);
    if (handle->pattern.size() > kMaxPakPatternLength)
        return nullptr;
    // Loose files are listed only if no archive key matches yet. On success the handle passes to
    // the caller, who gives it back through FindEnd; otherwise it is freed here.
    if (FindInArchive(*handle, data) || FindFirstFile(*handle, data))
        return handle.release();
    return nullptr;
}

bool PakInterface::FindNext(PakFindHandle* handle, PakFindData& data)
{
    if (handle == nullptr)
        return false;
    if (handle->listing_files)
        return FindNextFile(*handle, data);
    // The call that finds no further archive key moves on to the loose files at once. Names are
    // not compared between the two, so a file that is both packed and loose can be reported twice.
    return FindInArchive(*handle, data) || FindFirstFile(*handle, data);
}

bool PakInterface::FindEnd(PakFindHandle* handle)
{
    delete handle;
    return true;
}

} // namespace Vorn
