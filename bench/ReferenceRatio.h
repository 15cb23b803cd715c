#pragma once

// Side-by-side figures: a reference run (the same work through another
// library) records its time per iteration under a key, and the run of ours
// registered after it reports "x_ref" (or a counter named by the caller),
// the reference time over ours, so
// every run of the program prints the ratio (above 1: ours is faster).
// Times are the process's processor time, as the benchmark library's CPU
// column, so that other work on a shared machine does not tilt the ratio.

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <string>

namespace bench {

class LoopTimer
{
public:
    LoopTimer() : m_start(std::clock()) {}

    double SecondsPerIteration(const benchmark::State& state) const
    {
        const double spent = static_cast<double>(std::clock() - m_start) / CLOCKS_PER_SEC;
        return state.iterations() > 0 ? spent / static_cast<double>(state.iterations()) : 0.0;
    }

private:
    std::clock_t m_start;
};

inline std::map<std::string, double>& ReferenceTimes()
{
    static std::map<std::string, double> times;
    return times;
}

inline void RecordReference(const std::string& key, const benchmark::State& state, const LoopTimer& timer)
{
    ReferenceTimes()[key] = timer.SecondsPerIteration(state);
}

// Omitted when the reference did not run (filtered out or failed).
inline void ReportRatio(const std::string& key, benchmark::State& state, const LoopTimer& timer,
                        const std::string& counter = "x_ref")
{
    const auto found = ReferenceTimes().find(key);
    const double ours = timer.SecondsPerIteration(state);
    if (found != ReferenceTimes().end() && found->second > 0 && ours > 0)
        state.counters[counter] = found->second / ours;
}

} // namespace bench
