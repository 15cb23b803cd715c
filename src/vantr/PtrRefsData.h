#pragma once

#include <cstdint>

namespace vantr {

// The two counts of a shared-ownership block. The use count comes first: its
// address stands for the block in object streams, and a block is found again
// from it.
struct PtrRefsData
{
    std::int32_t use_count;     // handles that own the object
    std::int32_t total_count;   // handles that keep the block alive
};

} // namespace vantr
