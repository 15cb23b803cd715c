#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::core {

// Statistics of one level play: whether it was played, twelve entries of
// which the last accumulates the level time, and the points and time when
// it started. The player keeps one per game mode, the session one for the
// statistics file.
class LevelProgressRecord
{
public:
    struct Entry
    {
        // Entries 0 to 10 hold an int32 here; entry 11 the bits of a float.
        std::int32_t value = 0;
        std::array<std::uint32_t, 3> values{};
        std::string text;

        friend bool operator==(const Entry&, const Entry&) = default;
    };
    static constexpr std::size_t kEntries = 12;
    static constexpr std::size_t kTimeEntry = 11;
    // The least a record takes in a stream (every text empty).
    static constexpr std::size_t kLeastStreamBytes = 2 + kEntries * 21 + 12;

    void reset() { *this = LevelProgressRecord(); }
    void set_points_at_start(std::int32_t points) { points_at_start = points; }
    void set_time(float time) { time_stamp = time; }
    // Marks the level played and adds the time since the last stamp to the
    // level time.
    void accumulate_time(float now);
    // The accumulated level time in seconds.
    float level_time() const;

    // Stream form: version byte 0, played, the twelve entries (version byte
    // 0, value, three values, text), counter, points at start, time stamp.
    void write(io::OStream& stream) const;
    // Reads the same sequence; versions are not tested.
    void read(io::IStream& stream);

    friend bool operator==(const LevelProgressRecord&, const LevelProgressRecord&) = default;

    bool played = false;
    std::array<Entry, kEntries> entries{};
    std::int32_t counter = 0;
    std::int32_t points_at_start = 0;
    float time_stamp = 0.0f;
};

} // namespace vantr::game::core
