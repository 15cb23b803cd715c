#pragma once

#include "framework/resources/PakArchive.h"
#include "framework/resources/PakEntry.h"
#include "framework/resources/PakInterfaceBase.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// The file layer over the mounted archives: a read-mode open ("r", "rb",
// "rt") of a packed path reads the entry out of the archive's image,
// unscrambling each byte; every other open is a loose file. Entries skip
// carriage returns in GetChar, GetWideChar and GetLine, whatever the mode.
// Mounting happens before other threads read files; afterwards the table
// is only read, so any thread may open and read entries.
class PakInterface : public PakInterfaceBase
{
public:
    // Publishes itself as the file layer's interface when none is yet.
    PakInterface();
    // Withdraws its publication; open files of its entries must be closed.
    ~PakInterface() override;
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    // The process's interface, made (and published) on first call and
    // never destroyed.
    static PakInterface& Instance();

    // Reads the archive at `path` and adds its entries to the table; entries
    // of equal keys replace earlier ones. A missing file answers false
    // quietly; a file that is not a whole, sound archive answers false with
    // MountError() naming it and what is wrong (also logged), and adds no
    // entry but the archive's own, under which its image reads unscrambled.
    bool MountArchive(std::string_view path);
    const std::string& MountError() const { return m_mount_error; }

    PakFile* Open(std::string_view path, std::string_view mode) override;
    int Close(PakFile* file) override;
    int Seek(PakFile* file, int64_t offset, int origin) override;
    int Tell(PakFile* file) override;
    size_t Read(void* buffer, size_t element_size, size_t count, PakFile* file) override;
    int GetChar(PakFile* file) override;
    uint16_t GetWideChar(PakFile* file) override;
    int UngetChar(int c, PakFile* file) override;
    char* GetLine(char* buffer, int length, PakFile* file) override;
    int AtEnd(PakFile* file) override;
    PakFindHandle* FindFirst(std::string_view pattern, PakFindData& data) override;
    bool FindNext(PakFindHandle* handle, PakFindData& data) override;
    bool FindEnd(PakFindHandle* handle) override;

private:
    bool Refuse(std::string_view path, const std::string& reason);
    // The next archive key behind the handle's last one that matches its
    // pattern, filling `data`; false when the keys run out.
    bool FindInArchive(PakFindHandle& handle, PakFindData& data) const;
    // Starts the loose-file part of a find; false when nothing matches.
    static bool FindFirstFile(PakFindHandle& handle, PakFindData& data);
    static bool FindNextFile(PakFindHandle& handle, PakFindData& data);

    std::vector<std::unique_ptr<PakArchive>> m_archives;
    // Byte-wise ordered; entries are never removed, so open files may
    // point into it for as long as it lives.
    std::map<std::string, PakEntry> m_table;
    std::string m_mount_error;
};

} // namespace Vorn
