#include "platform/system/Rand.h"

#include <atomic>

namespace platform {

namespace {
// The original runtime keeps one state per thread; the game draws random
// numbers on the main thread only, so one process-wide state suffices.
std::atomic<unsigned int> gState{1};
}

void srand(unsigned int seed)
{
    gState.store(seed, std::memory_order_relaxed);
}

unsigned int rand_state()
{
    return gState.load(std::memory_order_relaxed);
}

int rand()
{
    unsigned int next = gState.load(std::memory_order_relaxed) * 214013u + 2531011u;
    gState.store(next, std::memory_order_relaxed);
    return static_cast<int>((next >> 16) & kRandMax);
}

} // namespace platform
