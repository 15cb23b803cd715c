#pragma once

#include <cstdint>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::core {

// A score kept with its CRC-32, in memory and in the results file, so that
// a value edited by hand or damaged on the way is noticed when it is read.
// A consistency check, not a protection.
class GuardedInt
{
public:
    explicit GuardedInt(std::int32_t value = 0) { set(value); }

    void set(std::int32_t value);
    // The value; 0, with an error line, when it does not match its check.
    std::int32_t get() const;

    // Stream form: int32 value, uint32 CRC-32 of its four little-endian bytes.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    static std::uint32_t checksum(std::int32_t value);

    std::int32_t m_value = 0;
    std::uint32_t m_check = 0;
};

} // namespace vantr::game::core
