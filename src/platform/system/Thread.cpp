#include "platform/system/Thread.h"

#include "platform/system/CodePage.h"

#include <dirent.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A thread's nice value is its process level's base plus its own offset;
// idle and time-critical threads sit at the ends of the range whatever the
// process level is.
int process_base(ProcessPriority p)
{
    switch (p) {
    case ProcessPriority::Idle: return 15;
    case ProcessPriority::BelowNormal: return 5;
    case ProcessPriority::Normal: return 0;
    case ProcessPriority::AboveNormal: return -5;
    case ProcessPriority::High: return -10;
    case ProcessPriority::Realtime: return -15;
    }
    return 0;
}

int nice_value(ProcessPriority process, ThreadPriority thread)
{
    int offset = 0;
    switch (thread) {
    case ThreadPriority::Idle: return 19;
    case ThreadPriority::TimeCritical: return -20;
    case ThreadPriority::Lowest: offset = 4; break;
    case ThreadPriority::BelowNormal: offset = 2; break;
    case ThreadPriority::Normal: offset = 0; break;
    case ThreadPriority::AboveNormal: offset = -2; break;
    case ThreadPriority::Highest: offset = -4; break;
    }
    return std::clamp(process_base(process) + offset, -20, 19);
}

bool set_nice(pid_t tid, int nice)
{
    return setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0;
}

// The level of every thread that changed its own, by thread id, so that a
// change of the process level keeps each thread's place within it.
struct PriorityTable {
    std::mutex mutex;
    ProcessPriority process = ProcessPriority::Normal;
    std::unordered_map<pid_t, ThreadPriority> threads;
};

PriorityTable& table()
{
    static PriorityTable t;
    return t;
}

// Forgets the calling thread's entry when the thread ends, before its id can
// be reused.
struct ThreadEntry {
    ThreadPriority priority = ThreadPriority::Normal;
    bool registered = false;
    ~ThreadEntry()
    {
        if (!registered)
            return;
        std::lock_guard lock(table().mutex);
        table().threads.erase(gettid());
    }
};
thread_local ThreadEntry t_entry;

std::vector<pid_t> process_threads()
{
    std::vector<pid_t> ids;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return ids;
    while (const dirent* e = readdir(dir)) {
        char* end = nullptr;
        const long id = std::strtol(e->d_name, &end, 10);
        if (end != e->d_name && *end == '\0' && id > 0)
            ids.push_back(static_cast<pid_t>(id));
    }
    closedir(dir);
    return ids;
}

} // namespace

bool set_current_thread_name(std::string_view name)
{
    std::string utf8 = ansi_to_utf8(name);
    constexpr std::size_t kMaxBytes = 15;
    if (utf8.size() > kMaxBytes) {
        std::size_t cut = kMaxBytes;
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
            --cut; // never split a character
        utf8.resize(cut);
    }
    return pthread_setname_np(pthread_self(), utf8.c_str()) == 0;
}

std::string current_thread_name()
{
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0)
        return {};
    return name;
}

bool set_current_thread_priority(ThreadPriority priority)
{
    std::lock_guard lock(table().mutex);
    if (!set_nice(gettid(), nice_value(table().process, priority)))
        return false;
    t_entry.priority = priority;
    t_entry.registered = true;
    table().threads[gettid()] = priority;
    return true;
}

ThreadPriority current_thread_priority()
{
    return t_entry.priority;
}

bool set_process_priority(ProcessPriority priority)
{
    std::lock_guard lock(table().mutex);
    PriorityTable& t = table();
    const auto level_of = [&t](pid_t id) {
        const auto it = t.threads.find(id);
        return it == t.threads.end() ? ThreadPriority::Normal : it->second;
    };
    std::vector<pid_t> changed;
    for (pid_t id : process_threads()) {
        if (set_nice(id, nice_value(priority, level_of(id)))) {
            changed.push_back(id);
        } else if (errno != ESRCH) { // a thread that just ended does not count
            for (pid_t undo : changed)
                set_nice(undo, nice_value(t.process, level_of(undo)));
            return false;
        }
    }
    t.process = priority;
    return true;
}

ProcessPriority current_process_priority()
{
    std::lock_guard lock(table().mutex);
    return table().process;
}

bool pin_current_thread_to_one_processor()
{
    // The processor the thread runs on now, which the scheduler chose among
    // the idle ones: every program binding itself to the same one (the
    // first) would leave them all one processor to share however many the
    // machine has.
    const int cpu = sched_getcpu();
    if (cpu < 0 || cpu >= CPU_SETSIZE)
        return false;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
}

std::thread start_thread(ThreadOptions options, std::function<void()> body)
{
    return std::thread([options = std::move(options), body = std::move(body)] {
        if (!options.name.empty())
            set_current_thread_name(options.name);
        // Always applied: a new thread inherits its creator's nice value.
        set_current_thread_priority(options.priority);
        if (options.pin_to_one_processor)
            pin_current_thread_to_one_processor();
        body();
    });
}

} // namespace platform
