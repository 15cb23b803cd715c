#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vorn {

// The developer's profiler: between a start and a stop it collects timing
// marks (a scope's name, a time stamp, begin or end) and folds them into
// per-scope totals at the stop, the folding itself counted as overhead.
// Time stamps are ticks of the high-resolution counter.
class FrameProfiler
{
public:
    struct Entry
    {
        int mCalls = 0;
        int mOpen = 0; // begins not yet ended
        uint64_t mStartStamp = 0;
        double mTotal = 0.0;   // ticks while running, milliseconds after the stop
        double mLongest = 0.0; // the same
    };

    void Start();
    void Stop();
    bool IsProfiling() const { return mProfiling; }
    // Ignored while no run is going on.
    void Mark(const std::string& scope, bool begin);
    // "Total Time: ..." and one line per scope in name order.
    std::string Results() const;

    double TotalTime() const { return mTotalTime; }
    const std::map<std::string, Entry>& Entries() const { return mEntries; }

private:
    struct TimingMark
    {
        std::string mScope;
        uint64_t mStamp;
        bool mBegin;
    };

    std::map<std::string, Entry> mEntries;
    std::vector<TimingMark> mMarks;
    uint64_t mStartStamp = 0;
    uint64_t mStopStamp = 0;
    uint64_t mOverhead = 0;
    double mTotalTime = 0.0; // ms
    bool mProfiling = false;
};

} // namespace Vorn
