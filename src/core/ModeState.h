#pragma once

#include <cstdint>
#include <vector>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::core {

// A player's state per game mode that the level screen clears after a lost
// level; the rest of the game only keeps and stores it.
struct ModeState
{
    std::int32_t count_a = 0;
    std::int32_t count_b = 0;
    std::int32_t count_c = 0;
    bool flag_a = true;
    bool flag_b = true;
    std::vector<std::int32_t> values;

    // Stream form: version byte 0, count_b (first), count_a, count_c,
    // flag_a, flag_b, the values with their count.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const ModeState&, const ModeState&) = default;
};

} // namespace vantr::game::core
