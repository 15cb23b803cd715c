/*
 * Reads archive entries and plain files one byte at a time. The archive reads fetch their bytes
 * through EntryByte and move PakFile::position forward; GetLine takes its characters from GetChar,
 * so for archive entries it loses carriage returns, while Read keeps them.
 */
#include "ReferencePakReads.h"

#include "framework/resources/PakArchive.h"
#include "framework/resources/PakEntry.h"
#include "framework/resources/PakFormat.h"

#include <cstdint>

namespace Vorn {

namespace {

constexpr int kCr = 13;
constexpr int kLf = 10;

uint8_t EntryByte(const PakEntry& entry, uint32_t position)
{
    return entry.archive->image[entry.start + position] ^ kPakScrambleByte;
}

} // namespace

size_t ReferencePakReads::Read(void* buffer, size_t element_size, size_t count, PakFile& file)
{
    if (element_size == 0)
        return 0;
    const PakEntry& entry = *file.entry;
    const size_t left = entry.size - file.position;
    // The division keeps element_size * count from overflowing. With 10 bytes left and 3 elements
    // of 4 wanted, 3 > 2, so all 10 are copied and 2 is returned.
    const size_t bytes = count > left / element_size ? left : element_size * count;
    auto* out = static_cast<uint8_t*>(buffer);
    for (size_t i = 0; i < bytes; ++i)
        out[i] = EntryByte(entry, file.position + static_cast<uint32_t>(i));
    file.position += static_cast<uint32_t>(bytes);
    return bytes / element_size;
}

int ReferencePakReads::GetChar(PakFile& file)
{
    while (file.position < file.entry->size) {
        const uint8_t c = EntryByte(*file.entry, file.position++);
        if (c != kCr)
            return c;
    }
    return -1;
}

char* ReferencePakReads::GetLine(char* buffer, int length, PakFile& file)
{
    if (buffer == nullptr || length <= 0)
        return nullptr;
    // An entry whose remaining bytes are all carriage returns passes this check and gives an empty
    // line, not null.
    if (file.position >= file.entry->size)
        return nullptr;
    int stored = 0;
    while (stored < length - 1) {
        const int c = GetChar(file);
        if (c < 0)
            break;
        buffer[stored++] = static_cast<char>(c);
        if (c == kLf)
            break;
    }
    buffer[stored] = '\0';
    return buffer;
}

char* ReferencePakReads::GetLine(char* buffer, int length, PlainFile& file)
{
    if (buffer == nullptr || length <= 0)
        return nullptr;
    int stored = 0;
    while (stored < length - 1) {
        const int c = file.GetChar();
        if (c < 0)
            break;
        buffer[stored++] = static_cast<char>(c);
        if (c == kLf)
            break;
    }
    // There is no end check up front, so the end shows as nothing stored. With length 1 no read
    // was tried, and an empty string is returned.
    if (stored == 0 && length > 1)
        return nullptr;
    buffer[stored] = '\0';
    return buffer;
}

} // namespace Vorn
