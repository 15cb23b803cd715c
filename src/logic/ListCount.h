#pragma once

#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantr::game::logic {

// Element counts of the level's lists in object streams: an i32 count before
// the elements, where -2 means the real count follows. A count the stream
// cannot hold (at `element_size` bytes at least per element) or any other
// negative count fails the stream and answers false with `count` 0.
bool read_list_count(io::IStream& stream, std::uint32_t& count, std::size_t element_size);
void write_list_count(io::OStream& stream, std::size_t count);

// A list: its count, then each element through `write_one(stream, element)`.
template <class T, class WriteOne>
void write_list(io::OStream& stream, const std::vector<T>& list, WriteOne write_one)
{
    write_list_count(stream, list.size());
    for (const T& element : list)
        write_one(stream, element);
}

// Replaces `list` by the elements read through `read_one(stream, element)`;
// stops at the first element the stream fails on.
template <class T, class ReadOne>
void read_list(io::IStream& stream, std::vector<T>& list, std::size_t element_size, ReadOne read_one)
{
    list.clear();
    std::uint32_t count = 0;
    if (!read_list_count(stream, count, element_size))
        return;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        T element{};
        read_one(stream, element);
        if (!stream)
            break;
        list.push_back(std::move(element));
    }
}

} // namespace vantr::game::logic
