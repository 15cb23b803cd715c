/*
 * Runs gdb in batch mode through the shell on a program and its core file, and returns what it
 * prints.
 */
#include "support/DebuggerBacktrace.h"

#include "support/OnPath.h"

#include <cstdio>
#include <memory>

namespace testsupport {

namespace {

// Single quotes around the text, each quote inside written as '\''.
std::string quoted(const std::string& text)
{
    // The shell has no escape within single quotes, so it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::string debugger_backtrace(const std::string& program, const std::string& dump)
{
    if (!on_path("gdb"))
        return {};
    const std::string command = "gdb -batch -nx -ex bt " + quoted(program) + " " + quoted(dump) + " 2>&1";
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    char chunk[4096];
    // When popen fails the pipe is null, and the loop ends before reading.
    for (std::size_t got; pipe && (got = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;)
        output.append(chunk, got);
    return output;
}

} // namespace testsupport
