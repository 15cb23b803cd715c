#pragma once

#include <functional>
#include <string_view>

namespace platform {

// windows-1251 text for an attached debugger. Goes to stderr, as UTF-8,
// until a sink is installed (the base library's log channel takes it over).
void output_debug_string(std::string_view text);

// Replaces where debug text goes; an empty function restores stderr.
// Returns the previous sink.
using DebugSink = std::function<void(std::string_view)>;
DebugSink set_debug_output_sink(DebugSink sink);

// True when a tracer (debugger) is attached to this process.
bool debugger_present();

} // namespace platform
