/*
 * Each fake takes the global slot and remembers the one it displaced, so nested fakes form a stack
 * that must be destroyed in reverse order.
 */
#include "platform/system/FakeClock.h"

namespace platform {

namespace {
std::atomic<FakeClock*> g_current{nullptr};
}

FakeClock::FakeClock(uint64_t start_us)
    : now_us_(start_us), previous_(g_current.exchange(this))
{
}

FakeClock::~FakeClock()
{
    g_current.store(previous_);
}

void FakeClock::advance_ms(uint32_t ms)
{
    // Widened before multiplying: 5,000,000 ms is 5,000,000,000 us, more than 32 bits hold.
    now_us_ += static_cast<uint64_t>(ms) * 1000u;
}

void FakeClock::advance_us(uint64_t us)
{
    now_us_ += us;
}

void FakeClock::set_us(uint64_t us)
{
    now_us_ = us;
}

uint64_t FakeClock::now_us() const
{
    return now_us_;
}

FakeClock* FakeClock::current()
{
    return g_current.load();
}

} // namespace platform
