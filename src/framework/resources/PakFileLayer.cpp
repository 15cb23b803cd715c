/*
 * Offers stdio-like calls that look up the published interface anew each time and otherwise work
 * on the file's own PlainFile. The choice is made per call and not remembered in the file, so a
 * file should be used under the interface it was opened with. PakReadPacked is built on the open,
 * read and close calls and so follows the same routing.
 */
#include "framework/resources/PakFileLayer.h"

#include "framework/resources/PakEntry.h"
#include "framework/resources/PakFile.h"
#include "framework/resources/PakHook.h"
#include "framework/resources/PakInterfaceBase.h"

#include <memory>

namespace Vorn {

namespace {

// The loose file of a file opened while no interface was published; null
// for a null file.
PlainFile* Plain(PakFile* file)
{
    return file != nullptr ? file->plain.get() : nullptr;
}

} // namespace

PakFile* PakOpen(std::string_view path, std::string_view mode)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->Open(path, mode);
    auto plain = std::make_unique<PlainFile>();
    if (!plain->Open(path, mode))
        return nullptr;
    // Allocated once the loose file is open, so a failed open leaves nothing to free.
    auto* file = new PakFile;
    file->plain = std::move(plain);
    return file;
}

int PakClose(PakFile* file)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->Close(file);
    PlainFile* plain = Plain(file);
    // The result is taken before the delete, which also frees the PlainFile. A null file gives -1,
    // and deleting null does nothing.
    const int result = plain ? plain->Close() : -1;
    delete file;
    return result;
}

int PakSeek(PakFile* file, int64_t offset, int origin)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->Seek(file, offset, origin);
    PlainFile* plain = Plain(file);
    return plain ? plain->Seek(offset, origin) : -1;
}

int PakTell(PakFile* file)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->Tell(file);
    PlainFile* plain = Plain(file);
    return plain ? static_cast<int>(plain->Tell()) : -1;
}

size_t PakRead(void* buffer, size_t element_size, size_t count, PakFile* file)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->Read(buffer, element_size, count, file);
    PlainFile* plain = Plain(file);
    return plain ? plain->Read(buffer, element_size, count) : 0;
}

int PakGetChar(PakFile* file)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->GetChar(file);
    PlainFile* plain = Plain(file);
    return plain ? plain->GetChar() : -1;
}

uint16_t PakGetWideChar(PakFile* file)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->GetWideChar(file);
    PlainFile* plain = Plain(file);
    return plain ? plain->GetWideChar() : 0xFFFF;
}

int PakUngetChar(int c, PakFile* file)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->UngetChar(c, file);
    PlainFile* plain = Plain(file);
    return plain ? plain->UngetChar(c) : -1;
}

char* PakGetLine(char* buffer, int length, PakFile* file)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->GetLine(buffer, length, file);
    PlainFile* plain = Plain(file);
    return plain ? plain->GetLine(buffer, length) : nullptr;
}

int PakAtEnd(PakFile* file)
{
    if (PakInterfaceBase* pak = FindPakHook())
        return pak->AtEnd(file);
    PlainFile* plain = Plain(file);
    // A null file counts as being at its end, so a loop that reads until the end stops.
    return plain == nullptr || plain->AtEnd() ? 1 : 0;
}

std::optional<std::string> PakReadPacked(std::string_view path)
{
    PakFile* file = PakOpen(path, "rb");
    if (file == nullptr)
        return std::nullopt;
    std::optional<std::string> bytes;
    // A loose file has no entry: it leaves the result unset but is still closed below. An entry of
    // size 0 gives an empty string, which differs from no result.
    if (file->entry != nullptr) {
        bytes.emplace(file->entry->size, '\0');
        // With an element size of 1 the count returned is in bytes, so the string is cut to what
        // was really read.
        bytes->resize(PakRead(bytes->data(), 1, bytes->size(), file));
    }
    PakClose(file);
    return bytes;
}

} // namespace Vorn
