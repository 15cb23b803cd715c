#pragma once

#include <cstddef>
#include <cstdint>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

// Element counts of the level's lists in object streams: an i32 count before
// the elements, where -2 means the real count follows. A count the stream
// cannot hold (at `element_size` bytes at least per element) or any other
// negative count fails the stream and answers false with `count` 0.
bool read_list_count(io::IStream& stream, std::uint32_t& count, std::size_t element_size);
void write_list_count(io::OStream& stream, std::size_t count);

} // namespace vantr::game::logic
