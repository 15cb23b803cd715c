#pragma once

#include "platform/system/Rand.h"

namespace logic_test {

// How many values the pseudo-random generator gave since it was seeded with
// `seed`, told by the next value it gives: found in a fresh run of the same
// sequence. Ends the caller's use of the sequence (it is seeded again).
inline int draws_since_seed(unsigned seed)
{
    const int next = platform::rand();
    platform::srand(seed);
    for (int k = 0; k < 100000; ++k)
        if (platform::rand() == next)
            return k;
    return -1;
}

} // namespace logic_test
