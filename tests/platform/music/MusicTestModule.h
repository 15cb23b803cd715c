#pragma once

#include <string>

namespace musictest {

// A four-channel tracker module: one looped square-wave instrument struck on
// the first row of one pattern, which breaks off after its second row. At
// the default speed (6 ticks of 20 ms per row) the song lasts 240 ms.
inline std::string TinyModule()
{
    std::string bytes(20, '\0');  // title
    for (int i = 0; i < 31; ++i) {
        std::string header(30, '\0');
        if (i == 0) {
            header[23] = 32;  // 32 words long (big-endian)
            header[25] = 64;  // full volume
            header[29] = 32;  // the loop is the whole sample
        }
        bytes += header;
    }
    bytes += char(1);          // one order
    bytes += char(127);
    bytes += std::string(128, '\0');  // order list: pattern 0
    bytes += "M.K.";
    std::string pattern(64 * 4 * 4, '\0');
    const int period = 428;
    pattern[0] = char(period >> 8);  // row 0, channel 0: instrument 1
    pattern[1] = char(period & 0xFF);
    pattern[2] = char(0x10);
    pattern[16 + 4 + 2] = char(0x0D);  // row 1, channel 1: pattern break
    bytes += pattern;
    for (int i = 0; i < 64; ++i)
        bytes += char(i < 32 ? 100 : -100);
    return bytes;
}

} // namespace musictest
