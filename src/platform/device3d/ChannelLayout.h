#pragma once

#include <cstdint>

namespace platform {

// Where one colour channel lies in a pixel, for converting between a
// surface's own pixels and 8-bit channels.
struct ChannelLayout
{
    int shift = 0; // lowest bit of the mask
    int bits = 0;  // number of bits in the mask (contiguous masks only)

    explicit ChannelLayout(uint32_t mask = 0);

    // The channel of `pixel` widened to 8 bits by repeating its high bits,
    // so that a full channel reads as 255. An empty mask reads as `absent`.
    uint32_t read(uint32_t pixel, uint32_t absent = 0) const
    {
        if (bits == 0)
            return absent;
        const uint32_t v = (pixel >> shift) & (bits >= 32 ? ~0u : (1u << bits) - 1);
        if (bits >= 8)
            return v >> (bits - 8);
        uint32_t wide = 0;
        for (int have = 0; have < 8; have += bits)
            wide = wide << bits | v;
        return wide >> (wide_bits(bits) - 8);
    }
    // An 8-bit channel value placed into the pixel, low bits dropped.
    uint32_t write(uint32_t value) const
    {
        if (bits == 0)
            return 0;
        return bits >= 8 ? value << (bits - 8) << shift : (value >> (8 - bits)) << shift;
    }

private:
    // Bits of the repeated pattern in read(): the first multiple of `bits`
    // that is at least 8.
    static int wide_bits(int bits) { return (8 + bits - 1) / bits * bits; }
};

} // namespace platform
