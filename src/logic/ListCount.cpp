/*
 * Reads and writes list counts, checking a count read against what the stream holds before a
 * caller reserves memory for it.
 */
#include "logic/ListCount.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/TextualErrorInfo.h"

#include <algorithm>

namespace vantr::game::logic {

bool read_list_count(io::IStream& stream, std::uint32_t& count, std::size_t element_size)
{
    count = 0;
    std::int32_t read = 0;
    if (!stream.read_pod4(read))
        return false;
    if (read == -2 && !stream.read_pod4(read))
        return false;
    // Ten elements of 170 bytes need 1700 bytes; an element size of 0 counts as 1, so the count
    // stays bounded.
    if (read < 0 || !stream.holds(std::uint64_t(read) * std::max<std::size_t>(element_size, 1))) {
        stream.setstate(io::Stream::failbit,
                        TextualErrorInfo("A list count does not fit the stream."));
        return false;
    }
    count = std::uint32_t(read);
    return true;
}

void write_list_count(io::OStream& stream, std::size_t count)
{
    stream.write_pod4(std::int32_t(count));
}

} // namespace vantr::game::logic
