/*
 * Keeps the running time of a level and streams the whole record in a fixed field order. The time
 * lives as float bits in an int32 entry, so accumulate_time and level_time convert it, while write
 * and read treat it like the other entries.
 */
#include "core/LevelProgressRecord.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <bit>

namespace vantr::game::core {

void LevelProgressRecord::accumulate_time(float now)
{
    played = true;
    // With 5 s stored, a stamp of 10 and `now` at 12.5, the new total is 7.5 s.
    entries[kTimeEntry].value = std::bit_cast<std::int32_t>(level_time() + (now - time_stamp));
    // Moving the stamp keeps the next call from counting the same span twice.
    time_stamp = now;
}

float LevelProgressRecord::level_time() const
{
    return std::bit_cast<float>(entries[kTimeEntry].value);
}

void LevelProgressRecord::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod1(played);
    for (const Entry& entry : entries) {
        stream.write_pod1(std::uint8_t{0});
        stream.write_pod4(entry.value);
        for (std::uint32_t value : entry.values)
            stream.write_pod4(value);
        io::write_string(stream, entry.text);
    }
    stream.write_pod4(counter);
    stream.write_pod4(points_at_start);
    stream.write_pod4(time_stamp);
}

void LevelProgressRecord::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod1(played);
    for (Entry& entry : entries) {
        stream.read_pod1(version);
        stream.read_pod4(entry.value);
        for (std::uint32_t& value : entry.values)
            stream.read_pod4(value);
        io::read_string(stream, entry.text);
    }
    stream.read_pod4(counter);
    stream.read_pod4(points_at_start);
    stream.read_pod4(time_stamp);
}

} // namespace vantr::game::core
