/*
 * Stores the per-mode state in a stream and reads it back; both methods must take the fields in
 * the same order, as nothing in the stream names them.
 */
#include "core/ModeState.h"

#include "logic/ListCount.h"

namespace vantr::game::core {

void ModeState::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(count_b);
    stream.write_pod4(count_a);
    stream.write_pod4(count_c);
    stream.write_pod1(flag_a);
    stream.write_pod1(flag_b);
    logic::write_list(stream, values, [](io::OStream& out, std::int32_t value) { out.write_pod4(value); });
}

void ModeState::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(count_b);
    stream.read_pod4(count_a);
    stream.read_pod4(count_c);
    stream.read_pod1(flag_a);
    stream.read_pod1(flag_b);
    // The 4 is the size in bytes of one value.
    logic::read_list(stream, values, 4, [](io::IStream& in, std::int32_t& value) { in.read_pod4(value); });
}

} // namespace vantr::game::core
