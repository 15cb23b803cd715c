#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <string>

namespace paktest {

// Archive bytes written field by field, for archives the writer would never
// make (duplicate names, damage). Scrambled() gives the file image.
class RawArchive
{
public:
    RawArchive& Header(uint32_t magic, uint32_t version);
    RawArchive& Record(const std::string& name, uint32_t size, uint64_t file_time = 0);
    RawArchive& End();
    RawArchive& Data(const std::string& bytes);

    const std::string& Plain() const { return m_plain; }
    std::string Scrambled() const;

private:
    std::string m_plain;
};

// Runs a test inside a fresh temporary folder, as the program runs in its
// own folder, and goes back afterwards.
class InTempFolder
{
public:
    InTempFolder();
    ~InTempFolder();
    InTempFolder(const InTempFolder&) = delete;
    InTempFolder& operator=(const InTempFolder&) = delete;

    const testsupport::TempDir& dir() const { return m_dir; }

private:
    testsupport::TempDir m_dir;
    std::string m_previous;
};

} // namespace paktest
