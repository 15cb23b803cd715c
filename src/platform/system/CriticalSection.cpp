/*
 * Forwards each call to the recursive mutex, which counts the holder's locks.
 */
#include "platform/system/CriticalSection.h"

namespace platform {

void CriticalSection::lock()
{
    mutex_.lock();
}

void CriticalSection::unlock()
{
    mutex_.unlock();
}

bool CriticalSection::try_lock()
{
    return mutex_.try_lock();
}

} // namespace platform
