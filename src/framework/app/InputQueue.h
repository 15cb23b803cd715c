#pragma once

#include "platform/window/WindowMessage.h"

#include <cstddef>
#include <deque>

namespace Vorn {

// The application's queue of input and window-state messages: the window
// procedure appends, the main loop takes them from the front one per pump
// step. Appending keeps the queue short and its end well defined: nothing
// follows a close, timer ticks do not pile up, and a colour or display
// change waits at most once.
class InputQueue
{
public:
    // False when the rules drop the message.
    bool Append(const platform::WindowMessage& message);
    bool Take(platform::WindowMessage& message);
    bool IsEmpty() const { return mMessages.empty(); }
    size_t Size() const { return mMessages.size(); }
    void Clear() { mMessages.clear(); }

private:
    std::deque<platform::WindowMessage> mMessages;
};

} // namespace Vorn
