/*
 * Keeps a table of live allocations keyed by address and prints what is left in it. Track adds an
 * entry, Untrack removes it, and WriteLeakReport lists the remainder without clearing it. Each of
 * them holds the same lock for its whole run, so the table cannot change under a report being
 * written.
 */
#include "framework/app/util/LeakTracker.h"

#include "framework/app/util/StringUtils.h"

#include "platform/system/DebugOutput.h"
#include "platform/files/FileHandle.h"

#include <ctime>

namespace Vorn {

namespace {

// Built during static initialisation, as the tracker must exist before any
// allocation it could be told about.
[[maybe_unused]] LeakTracker& gLeakTracker = LeakTracker::Instance();

} // namespace

LeakTracker::LeakTracker()
    : m_active(true)
{
}

LeakTracker::~LeakTracker()
{
    CriticalSectionGuard guard(m_lock);
    m_active = false;
    m_allocations.clear();
}

LeakTracker& LeakTracker::Instance()
{
    static LeakTracker tracker;
    return tracker;
}

void LeakTracker::Track(const void* address, size_t size, const char* file, int line)
{
    CriticalSectionGuard guard(m_lock);
    // An address tracked again replaces its earlier record. A null file name becomes empty text,
    // as a std::string cannot be built from null.
    if (m_active)
        m_allocations[address] = Allocation{size, file ? file : "", line};
}

void LeakTracker::Untrack(const void* address)
{
    CriticalSectionGuard guard(m_lock);
    // An address that was not tracked is ignored.
    m_allocations.erase(address);
}

void LeakTracker::WriteLeakReport()
{
    CriticalSectionGuard guard(m_lock);
    if (!m_active)
        return;
    platform::FileHandle file;
    if (!file.open("mem_leaks.txt", platform::open_mode::kOut | platform::open_mode::kTrunc))
        return;
    const auto toFile = [&file](const std::string& text) {
        size_t done = 0;
        file.write(text.data(), text.size(), done);
    };
    const auto toBoth = [&toFile](const std::string& text) {
        toFile(text);
        platform::output_debug_string(text);
    };

    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // The text of asctime brings its own line end, so a blank line follows the title; the "\n"
    // used when there is no local time keeps that layout.
    const std::string title = FormatString("Memory Leak Report for %s\n", local ? std::asctime(local) : "\n");
    toFile(title);
    platform::output_debug_string("\n" + title);

    size_t total = 0;
    for (const auto& [address, allocation] : m_allocations) {
        toBoth(FormatString("%s(%d) : Leak %zu byte%s\n", allocation.file.c_str(), allocation.line, allocation.size,
                            allocation.size >= 2 ? "s" : ""));
        total += allocation.size;
    }
    toBoth("-----------------------------------------------------------\n");
    // Whole kilobytes, rounded down: 1500 bytes show as 1KB.
    toBoth(FormatString("Total Unfreed: %zu bytes (%zuKB)\n\n", total, total / 1024));
}

void WriteLeakReport()
{
    LeakTracker::Instance().WriteLeakReport();
}

} // namespace Vorn
