#pragma once

#include <climits>

namespace vantr {

// Kinds of log lines.
enum LogKind { kLogError = 0, kLogWarning = 1, kLogInfo = 2 };

// Thresholds of one rule: a line of a kind passes when its level is at most
// the threshold of that kind; -1 shuts the kind off.
struct LogRule
{
    int thresholds[3] = {INT_MAX, INT_MAX, INT_MAX};

    bool passes(int kind, int level) const noexcept { return level <= thresholds[kind]; }
};

} // namespace vantr
