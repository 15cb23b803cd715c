#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// Scheduling levels of a thread within its process, and of the process.
// Linux lets an ordinary user lower priorities but not raise them: asking for
// more than normal usually fails, which callers treat as harmless.
enum class ThreadPriority { Idle, Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };
enum class ProcessPriority { Idle, BelowNormal, Normal, AboveNormal, High, Realtime };

// Each returns whether the system accepted the request.
bool set_current_thread_name(std::string_view name); // windows-1251; cut to the system's 15 bytes
bool set_current_thread_priority(ThreadPriority priority);
bool set_process_priority(ProcessPriority priority); // applied to every thread of the process
// Binds the calling thread to the processor it runs on, so that it stays on
// one processor.
bool pin_current_thread_to_one_processor();

std::string current_thread_name(); // as UTF-8
// The level last set successfully on this thread (Normal at first).
ThreadPriority current_thread_priority();
ProcessPriority current_process_priority();

struct ThreadOptions {
    std::string name;
    ThreadPriority priority = ThreadPriority::Normal;
    bool pin_to_one_processor = false;
};

// Starts `body` on a new thread that first applies the options; an option the
// system refuses is skipped and the body runs anyway.
std::thread start_thread(ThreadOptions options, std::function<void()> body);

} // namespace platform
