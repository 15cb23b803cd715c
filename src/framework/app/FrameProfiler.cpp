/*
 * Measures how long named scopes take between Start and Stop. Mark only appends a stamped record,
 * and the pairing, summing and conversion to milliseconds wait for Stop, which keeps the cost
 * within the measured code low. Results formats what Stop worked out, so it belongs after it.
 */
#include "framework/app/FrameProfiler.h"

#include "framework/app/util/StringUtils.h"
#include "platform/system/Clock.h"

#include <algorithm>

namespace Vorn {

namespace {

double TicksToMs(double ticks)
{
    const uint64_t frequency = platform::performance_frequency();
    // The frequency is in ticks per second: 10000 ticks at 10000000 per second make 1 ms.
    return frequency == 0 ? 0.0 : ticks * 1000.0 / static_cast<double>(frequency);
}

} // namespace

void FrameProfiler::Start()
{
    mEntries.clear();
    mMarks.clear();
    mOverhead = 0;
    mTotalTime = 0.0;
    mProfiling = true;
    mStartStamp = platform::performance_counter();
}

void FrameProfiler::Mark(const std::string& scope, bool begin)
{
    if (mProfiling)
        mMarks.push_back({scope, platform::performance_counter(), begin});
}

void FrameProfiler::Stop()
{
    if (!mProfiling)
        return;
    mStopStamp = platform::performance_counter();
    const uint64_t foldStart = mStopStamp;
    for (const TimingMark& mark : mMarks) {
        if (mark.mBegin) {
            Entry& entry = mEntries[mark.mScope];
            ++entry.mCalls;
            // Only the outermost begin sets the stamp, so recursion is not timed twice. Begins at
            // 10 and 20 with ends at 30 and 50 give two calls and one span of 40.
            if (++entry.mOpen == 1)
                entry.mStartStamp = mark.mStamp;
            continue;
        }
        const auto found = mEntries.find(mark.mScope);
        // An end without an open begin is dropped, as for a scope entered before Start.
        if (found == mEntries.end() || found->second.mOpen == 0)
            continue;
        Entry& entry = found->second;
        // A scope still open at Stop keeps its call count but adds no time.
        if (--entry.mOpen == 0) {
            const double span = static_cast<double>(mark.mStamp - entry.mStartStamp);
            entry.mTotal += span;
            entry.mLongest = std::max(entry.mLongest, span);
        }
    }
    mOverhead += platform::performance_counter() - foldStart;
    mProfiling = false;

    const uint64_t elapsed = mStopStamp - mStartStamp;
    mTotalTime = TicksToMs(static_cast<double>(elapsed > mOverhead ? elapsed - mOverhead : 0));
    for (auto& [name, entry] : mEntries) {
        // Entries hold ticks up to here and milliseconds afterwards; the early return above keeps
        // a second Stop from converting them again.
        entry.mTotal = TicksToMs(entry.mTotal);
        entry.mLongest = TicksToMs(entry.mLongest);
    }
}

std::string FrameProfiler::Results() const
{
    std::string text = FormatString("Total Time: %.2f\n", mTotalTime);
    for (const auto& [name, entry] : mEntries) {
        // Nested scopes each count their full span, so the shares can add up to more than 100.
        const double share = mTotalTime > 0 ? entry.mTotal / mTotalTime * 100 : 0.0;
        const double average = entry.mCalls > 0 ? entry.mTotal / entry.mCalls : 0.0;
        text += FormatString("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n", name.c_str(),
                             entry.mCalls, share, entry.mTotal, average, entry.mLongest);
    }
    return text;
}

} // namespace Vorn
