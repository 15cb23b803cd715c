/*
 * Tests thread names, priorities and processor pinning against what the Linux kernel reports under
 * /proc, not only against the library's own answers. Most tests change a new thread, so the test
 * thread keeps its name and priority. A thread's nice value is the process level plus its own
 * offset, and the plain numbers expected here hold while the process level is 0. Raising a
 * priority may be refused, so those checks accept either outcome.
 */
#include "platform/system/Thread.h"

#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <sstream>
#include <string>

using namespace platform;

namespace {

// The calling thread's nice value, field 19 of its stat line.
int current_nice()
{
    std::ifstream file("/proc/thread-self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The second field is the thread name in parentheses, which may itself contain spaces or ')'.
    // Searching for the last ')' and skipping two characters lands on field 3, where the loop
    // starts counting.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19; ++i)
        fields >> field;
    return std::stoi(field);
}

// Finds the line "key:" and returns its text after the blanks. The result is empty if the file
// cannot be read or has no such line.
std::string status_value(const char* path, const std::string& key)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (line.rfind(key + ":", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", key.size() + 1));
    return {};
}

// Names and priorities stick to a thread, so the body gets one that ends with it. The join makes
// it safe to capture locals by reference.
template <typename F>
void on_new_thread(F body)
{
    std::thread t(body);
    t.join();
}

} // namespace

TEST(Thread, StartsWithItsNameAndPriority)
{
    std::string name;
    int nice = 0;
    ThreadPriority priority = ThreadPriority::Normal;
    // The locals are written by the new thread and read only after join().
    start_thread({"loader", ThreadPriority::Lowest, false}, [&] {
        name = current_thread_name();
        nice = current_nice();
        priority = current_thread_priority();
    }).join();
    EXPECT_EQ(name, "loader");
    EXPECT_EQ(nice, 4);
    EXPECT_EQ(priority, ThreadPriority::Lowest);
}

TEST(Thread, NamesAreCutToFifteenBytesOnACharacterBoundary)
{
    struct Case { std::string name; std::string seen; };
    // The second name is given in windows-1251 and comes back as UTF-8. At two bytes a letter, the
    // 15th byte would be half a letter, so the cut falls after 14.
    const Case cases[] = {
        {"abcdefghijklmnopqrst", "abcdefghijklmno"},
        // eight Cyrillic letters are 16 bytes of UTF-8: seven fit
        {"\xE7\xE0\xE3\xF0\xF3\xE7\xEA\xE0", "\xD0\xB7\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA"},
    };
    for (const Case& c : cases) {
        std::string seen;
        on_new_thread([&] {
            EXPECT_TRUE(set_current_thread_name(c.name));
            seen = current_thread_name();
        });
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(Thread, PriorityLevelsMapToNiceValues)
{
    struct Case { ThreadPriority priority; int nice; };
    // Ordered from higher to lower priority, because going back up could be refused.
    const Case lower[] = {
        {ThreadPriority::BelowNormal, 2}, {ThreadPriority::Lowest, 4}, {ThreadPriority::Idle, 19},
    };
    on_new_thread([&] {
        for (const Case& c : lower) { // lowering is always allowed
            EXPECT_TRUE(set_current_thread_priority(c.priority));
            EXPECT_EQ(current_nice(), c.nice);
            EXPECT_EQ(current_thread_priority(), c.priority);
        }
        // Raising needs privileges; either way the answer tells the truth.
        const bool raised = set_current_thread_priority(ThreadPriority::Highest);
        // A refused change must leave the last level from the loop in place: Idle, nice 19.
        EXPECT_EQ(current_nice(), raised ? -4 : 19);
        EXPECT_EQ(current_thread_priority(), raised ? ThreadPriority::Highest : ThreadPriority::Idle);
    });
}

TEST(Thread, ProcessLevelMovesEveryThreadAndKeepsTheirOffsets)
{
    // The latches keep the worker alive while the process level changes: it reports ready, waits,
    // and reads its nice value only after the change.
    std::latch ready(1), checked(1), done(1);
    int worker_nice = 0;
    std::thread worker = start_thread({"worker", ThreadPriority::BelowNormal, false}, [&] {
        ready.count_down();
        checked.wait();
        worker_nice = current_nice();
        done.count_down();
    });
    ready.wait();

    ASSERT_TRUE(set_process_priority(ProcessPriority::BelowNormal));
    EXPECT_EQ(current_process_priority(), ProcessPriority::BelowNormal);
    EXPECT_EQ(current_nice(), 5);
    checked.count_down();
    done.wait();
    worker.join();
    // The process level of 5 plus the worker's own offset of 2 for BelowNormal.
    EXPECT_EQ(worker_nice, 7);

    if (set_process_priority(ProcessPriority::Normal)) {
        EXPECT_EQ(current_nice(), 0);
        EXPECT_EQ(current_process_priority(), ProcessPriority::Normal);
    } else { // without privileges nothing changes
        EXPECT_EQ(current_nice(), 5);
        EXPECT_EQ(current_process_priority(), ProcessPriority::BelowNormal);
    }
}

TEST(Thread, PinsToOneOfTheAllowedProcessors)
{
    // "0-3,8" and the like: whether `cpu` is among them.
    const auto allows = [](const std::string& list, int cpu) {
        // For "0-3,8" the ranges are 0 to 3 and 8 to 8, so processor 2 is allowed and 5 is not.
        std::istringstream ranges(list);
        for (std::string range; std::getline(ranges, range, ',');) {
            const size_t dash = range.find('-');
            const int from = std::stoi(range.substr(0, dash));
            const int to = dash == std::string::npos ? from : std::stoi(range.substr(dash + 1));
            if (cpu >= from && cpu <= to)
                return true;
        }
        return false;
    };
    const std::string allowed = status_value("/proc/self/status", "Cpus_allowed_list");
    std::string pinned;
    // Read inside the thread and through thread-self, because pinning applies to that thread and
    // not to the process.
    start_thread({"", ThreadPriority::Normal, true}, [&] {
        pinned = status_value("/proc/thread-self/status", "Cpus_allowed_list");
    }).join();
    // A range or a list would mean more than one processor; a pinned thread shows a single number.
    ASSERT_EQ(pinned.find_first_of("-,"), std::string::npos) << pinned;
    EXPECT_TRUE(allows(allowed, std::stoi(pinned))) << pinned << " of " << allowed;
}
