/*
 * Sorts out unwanted messages when they are appended, so that Take can hand out the front one
 * without further checks; a message already taken no longer holds back a later one.
 */
#include "framework/app/InputQueue.h"

#include <algorithm>

namespace Vorn {

namespace {

bool IsSettingsChange(uint32_t message)
{
    return message == platform::WM_SYSCOLORCHANGE || message == platform::WM_DISPLAYCHANGE;
}

} // namespace

bool InputQueue::Append(const platform::WindowMessage& message)
{
    if (!mMessages.empty()) {
        const uint32_t last = mMessages.back().message;
        // The shutdown a close causes is the last thing the queue does.
        if (last == platform::WM_CLOSE)
            return false;
        // Only neighbouring ticks merge: timer, key, timer keeps both ticks.
        if (message.message == platform::WM_TIMER && last == platform::WM_TIMER)
            return false;
    }
    // Both kinds share one place: a waiting colour change also drops a display change.
    if (IsSettingsChange(message.message) &&
        std::any_of(mMessages.begin(), mMessages.end(),
                    [](const platform::WindowMessage& queued) { return IsSettingsChange(queued.message); }))
        return false;
    mMessages.push_back(message);
    return true;
}

bool InputQueue::Take(platform::WindowMessage& message)
{
    // An empty queue leaves `message` untouched.
    if (mMessages.empty())
        return false;
    message = mMessages.front();
    mMessages.pop_front();
    return true;
}

} // namespace Vorn
