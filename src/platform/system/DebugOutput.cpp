/*
 * Sends windows-1251 debug text to an installed sink or, converted to UTF-8, to stderr, and finds
 * out whether a tracer is attached. A writer copies the shared pointer to the sink under the mutex
 * and calls the sink after releasing it, so a sink replaced meanwhile stays alive until the
 * running call returns.
 */
#include "platform/system/DebugOutput.h"

#include "platform/system/CodePage.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace platform {

namespace {

// The sink is called outside the lock so that it may itself write debug
// text or replace the sink without deadlocking.
std::mutex& sink_mutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<const DebugSink>& sink()
{
    static std::shared_ptr<const DebugSink> s;
    return s;
}

std::shared_ptr<const DebugSink> current_sink()
{
    std::lock_guard lock(sink_mutex());
    return sink();
}

} // namespace

void output_debug_string(std::string_view text)
{
    if (const auto current = current_sink()) {
        (*current)(text);
        return;
    }
    // windows-1251 text, shown in a UTF-8 terminal.
    const std::string shown = ansi_to_utf8(text);
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fflush(stderr);
}

DebugSink set_debug_output_sink(DebugSink new_sink)
{
    // An empty function becomes a null pointer, which is what sends later text back to stderr.
    auto replacement = new_sink ? std::make_shared<const DebugSink>(std::move(new_sink)) : nullptr;
    std::shared_ptr<const DebugSink> previous;
    {
        std::lock_guard lock(sink_mutex());
        previous = std::exchange(sink(), std::move(replacement));
    }
    return previous ? *previous : DebugSink{};
}

bool debugger_present()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    constexpr std::string_view key = "TracerPid:";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const auto digit = line.find_first_not_of(" \t", key.size());
        // The value is the tracer's process id: "0" gives false, "412" gives true.
        return digit != std::string::npos && line.compare(digit, std::string::npos, "0") != 0;
    }
    return false;
}

} // namespace platform
