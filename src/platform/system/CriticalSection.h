#pragma once

#include <mutex>

namespace platform {

// A re-entrant lock: the thread that holds it may take it again and must
// release it as often as it took it.
class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void lock();
    void unlock();
    bool try_lock();

private:
    std::recursive_mutex mutex_;
};

// Holds a CriticalSection for a scope, released also when an exception passes.
using CriticalSectionGuard = std::lock_guard<CriticalSection>;

} // namespace platform
