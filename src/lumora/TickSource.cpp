/*
 * Supplies the process-wide clock, choosing between two system clocks by whether the performance
 * frequency is 0.
 */
#include "lumora/TickSource.h"

#include "platform/system/Clock.h"

namespace vantr::lumora {

namespace {

class SystemTickSource : public TickSource
{
public:
    SystemTickSource() : m_frequency(platform::performance_frequency()) {}

    std::uint64_t ticks() const override
    {
        // Tests the same stored frequency as frequency() does, so count and rate always belong to
        // the same clock.
        return m_frequency != 0 ? platform::performance_counter() : platform::time_get_time();
    }
    std::uint64_t frequency() const override { return m_frequency != 0 ? m_frequency : 1000; }

private:
    std::uint64_t m_frequency;
};

} // namespace

const TickSource& TickSource::system()
{
    static const SystemTickSource source;
    return source;
}

} // namespace vantr::lumora
