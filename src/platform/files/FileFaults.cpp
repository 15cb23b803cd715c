/*
 * Makes a chosen file operation fail, through a global pointer to the live countdown.
 */
#include "platform/files/FileFaults.h"

#include <cerrno>

namespace platform {

namespace {

std::atomic<FileFaults*> g_faults{nullptr};

} // namespace

FileFaults::FileFaults(int fail_at) : m_remaining(fail_at)
{
    g_faults.store(this);
}

FileFaults::~FileFaults()
{
    g_faults.store(nullptr);
}

bool FileFaults::fail_now()
{
    FileFaults* faults = g_faults.load();
    // fetch_sub yields the old count: from 2, calls see 2, 1, 0 and the third fails.
    if (!faults || faults->m_remaining.fetch_sub(1) != 0)
        return false;
    faults->m_triggered.store(true);
    errno = EIO;
    return true;
}

} // namespace platform
