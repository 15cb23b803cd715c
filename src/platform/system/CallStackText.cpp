#include "platform/system/CallStackText.h"

#include "platform/system/FaultInspection.h"
#include "platform/system/FrameSymbols.h"
#include "platform/system/ParameterValues.h"

#include <unwind.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Frames of the helper and of the signal handler come before the failing one.
constexpr std::size_t kMaxLeadingFrames = 64;

// The unwinder gives with each return address the canonical frame address
// of the frame below it, the callee's; a frame's own is the next one's.
struct Frame
{
    uintptr_t pc;
    uintptr_t callee_cfa;
};

_Unwind_Reason_Code collect_frame(_Unwind_Context* context, void* frames_pointer)
{
    auto& frames = *static_cast<std::vector<Frame>*>(frames_pointer);
    if (frames.size() >= CallStackText::kMaxFrames + kMaxLeadingFrames)
        return _URC_END_OF_STACK;
    frames.push_back({static_cast<uintptr_t>(_Unwind_GetIP(context)), static_cast<uintptr_t>(_Unwind_GetCFA(context))});
    return _URC_NO_REASON;
}

std::string frame_line(const FrameSymbols& symbols, const Frame& frame, uintptr_t cfa, bool failing)
{
    // A return address may lie past its function's end: look up the call.
    const uintptr_t lookup = failing ? frame.pc : frame.pc - 1;
    const FrameSymbols::Frame described = symbols.describe(lookup, cfa);
    std::string line;
    if (!described.name.empty()) {
        line = described.name;
    } else {
        char address[2 + 16 + 1];
        std::snprintf(address, sizeof address, "0x%08llX", static_cast<unsigned long long>(frame.pc));
        line = address;
    }
    line += "(";
    bool first = true;
    for (const FrameParameter& parameter : described.parameters) {
        if (!first)
            line += ", ";
        first = false;
        line += parameter.text;
        const std::vector<std::string> values = ParameterValues::of(parameter);
        if (!values.empty())
            line += " = " + values[0];
        if (values.size() > 1)
            line += "(" + values[1] + ")";
    }
    line += ");";
    if (!described.file.empty())
        line += " " + described.file + ":" + std::to_string(described.line);
    return line + "\n";
}

void write_text(int fd, const char* text)
{
    write_all(fd, text, std::strlen(text));
}

} // namespace

void CallStackText::write(int fd, uintptr_t failing_pc)
{
    std::vector<Frame> frames;
    _Unwind_Backtrace(collect_frame, &frames);
    std::size_t first = 0;
    for (std::size_t i = 0; failing_pc != 0 && i < frames.size() && i < kMaxLeadingFrames; ++i) {
        if (frames[i].pc == failing_pc) {
            first = i;
            break;
        }
    }
    write_text(fd, "\nCallStack:\n\n");
    // Reading the debugging information takes more stack than the signal
    // stack the walk began on may have: it runs on a thread of its own.
    std::thread reader([&] {
        const FrameSymbols symbols;
        for (std::size_t i = first; i < frames.size() && i < first + kMaxFrames; ++i) {
            const uintptr_t cfa = i + 1 < frames.size() ? frames[i + 1].callee_cfa : 0;
            const std::string line = frame_line(symbols, frames[i], cfa, i == first);
            write_all(fd, line.data(), line.size());
        }
    });
    reader.join();
    write_text(fd, "\n");
}

} // namespace platform
