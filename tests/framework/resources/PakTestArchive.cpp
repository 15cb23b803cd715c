/*
 * Builds archive bytes in plain form, appended in call order, so the header, records, end mark and
 * data must be added in file order. Scrambling works on a copy, so the plain bytes can still be
 * extended afterwards. The second class moves the whole process into a fresh folder for as long as
 * the object lives.
 */
#include "PakTestArchive.h"

#include "framework/resources/PakFormat.h"
#include "platform/files/Folders.h"

#include <stdexcept>

namespace paktest {

namespace {

template <class T>
void Put(std::string& out, T value)
{
    // Writes the lowest byte first, whatever the host's order: 0x01020304 gives 04 03 02 01.
    for (size_t i = 0; i < sizeof(T); ++i)
        out += static_cast<char>(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

RawArchive& RawArchive::Header(uint32_t magic, uint32_t version)
{
    Put(m_plain, magic);
    Put(m_plain, version);
    return *this;
}

RawArchive& RawArchive::Record(const std::string& name, uint32_t size, uint64_t file_time)
{
    m_plain += '\0';
    // The length takes one byte, so a name can have at most 255.
    m_plain += static_cast<char>(name.size());
    m_plain += name;
    Put(m_plain, size);
    Put(m_plain, file_time);
    return *this;
}

RawArchive& RawArchive::End()
{
    m_plain += static_cast<char>(Vorn::kPakEndOfDirectory);
    return *this;
}

RawArchive& RawArchive::Data(const std::string& bytes)
{
    m_plain += bytes;
    return *this;
}

std::string RawArchive::Scrambled() const
{
    std::string out = m_plain;
    for (char& c : out)
        c = static_cast<char>(c ^ Vorn::kPakScrambleByte);
    return out;
}

InTempFolder::InTempFolder() : m_previous(platform::current_folder())
{
    if (!platform::set_current_folder(m_dir.path().string()))
        throw std::runtime_error("cannot enter the temporary folder");
}

InTempFolder::~InTempFolder()
{
    // Members are destroyed after this body, so the process has left m_dir before m_dir itself
    // goes.
    platform::set_current_folder(m_previous);
}

} // namespace paktest
