/*
 * Pairs a value with the CRC-32 of its bytes. set computes the pair, write and read carry it
 * unchecked, and get makes the test, so a damaged pair survives reading and is reported at each
 * get.
 */
#include "core/GuardedInt.h"

#include "vantr/IStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"

#include <zlib.h>

#include <ostream>

namespace vantr::game::core {

void GuardedInt::set(std::int32_t value)
{
    m_value = value;
    m_check = checksum(value);
}

std::int32_t GuardedInt::get() const
{
    if (m_check == checksum(m_value))
        return m_value;
    LogChannel::unnamed_error().entry() << "a score " << m_value << " fails its check and counts as 0" << std::endl;
    return 0;
}

void GuardedInt::write(io::OStream& stream) const
{
    stream.write_pod4(m_value);
    stream.write_pod4(m_check);
}

void GuardedInt::read(io::IStream& stream)
{
    std::int32_t value = 0;
    std::uint32_t check = 0;
    // Both halves are read before either is stored, so a short stream leaves the old pair whole.
    if (stream.read_pod4(value).read_pod4(check)) {
        m_value = value;
        m_check = check;
    }
}

std::uint32_t GuardedInt::checksum(std::int32_t value)
{
    unsigned char bytes[4];
    // The shifts fix the byte order on every machine: 258 gives 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, 4));
}

} // namespace vantr::game::core
