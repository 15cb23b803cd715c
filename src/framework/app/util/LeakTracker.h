#pragma once

#include "framework/app/util/CriticalSection.h"

#include <cstddef>
#include <map>
#include <string>

namespace Vorn {

// The process's table of tracked allocations: address, size, source file and
// line. Active from static initialisation until its destruction at exit.
class LeakTracker
{
public:
    LeakTracker();
    ~LeakTracker();
    LeakTracker(const LeakTracker&) = delete;
    LeakTracker& operator=(const LeakTracker&) = delete;

    static LeakTracker& Instance();

    void Track(const void* address, size_t size, const char* file, int line);
    void Untrack(const void* address);

    // Writes "mem_leaks.txt" in the current folder and the same lines to the
    // debugger output: a dated title, one line per tracked allocation in
    // address order, and the total. Nothing while inactive, and nothing to
    // the file when it cannot be created.
    void WriteLeakReport();

private:
    struct Allocation
    {
        size_t size = 0;
        std::string file;
        int line = 0;
    };

    CriticalSection m_lock;
    std::map<const void*, Allocation> m_allocations;
    bool m_active = false;
};

// The report of the process's tracker.
void WriteLeakReport();

} // namespace Vorn
