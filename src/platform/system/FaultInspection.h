#pragma once

#include "platform/system/CrashSignals.h"
#include "platform/system/SignalSafeText.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// What a crash report says about the machine. Finding modules and symbols
// takes the loader's locks, unwinding reads its tables and naming frames
// allocates, any of which the failing thread may hold or have damaged: what
// does so is marked, and a crash runs it in a copy of the process
// (TimedChild). The rest is async-signal-safe.

// Where an address lies: the module's path, the number (from 1) of its
// loaded segment that holds it and the offset within that segment. An
// address in no module has section 0, the address as offset and no path.
// find_module_section takes the loader's locks.
struct ModuleSection
{
    char path[2048] = {};
    unsigned section = 0;
    uintptr_t offset = 0;
};
bool find_module_section(uintptr_t address, ModuleSection& found);
// The text after the path's last '/' or '\'.
const char* file_name_of(const char* path);

// The readable name of a symbol as a frame's line shows it: at most
// kMaxFrameSymbolName characters, a longer name losing its parameters' types
// ("(...)") and then its middle ("..."), so that its start and end show.
constexpr std::size_t kMaxFrameSymbolName = 255;
std::string frame_symbol_name(const char* symbol);

// The call stack from the failing frame outwards, per frame:
// "%08X %08X %s+%X\r\n" (frame, program counter, frame_symbol_name of
// the symbol, displacement) or,
// without a symbol, "%08X %08X %04X:%08X %s\r\n" (frame, program counter,
// section, offset, module file name); then "Params: " and the frame's first
// four stack words, and an empty line. A walk that finds no frame writes
// "StackWalk failed (error %d)\r\n"; one that cannot unwind past the failing
// frame (code without unwinding information) writes nothing. Unwinds, finds
// symbols and allocates.
void append_stack_walk(SignalSafeText& text, const CrashEvent& event);
// The call stack by the chain of saved frame pointers from the failing
// context, per frame "%08X  %08X  %04X:%08X %s\r\n" (program counter, frame,
// section, offset, module file name), while the next frame is aligned,
// above the current one and readable. Without `find_modules` every frame is
// shown as an address in no module, and the walk is async-signal-safe.
void append_frame_pointer_walk(SignalSafeText& text, const CrashEvent& event, bool find_modules);
// The frames from the saved machine state `context` (a signal's) outwards
// by the chain of saved frame pointers, the failing one first, while the
// next frame is aligned, above the current one and readable; at most
// `capacity` of them. Async-signal-safe.
struct SavedFrame
{
    uintptr_t pc;
    uintptr_t frame;
};
int walk_frame_pointers(const void* context, SavedFrame* frames, int capacity);
// The failing thread's registers, one group per line, "\r\n" line ends.
void append_registers(SignalSafeText& text, const CrashEvent& event);
// Writes the bytes to the file, replacing it.
bool write_whole_file(const char* path, const char* bytes, std::size_t length);
// Writes all the bytes to the descriptor, going on after interruptions.
bool write_all(int fd, const char* bytes, std::size_t length);

// "System: " with the kernel's name, release, version and machine, "\r\n".
std::string system_version_text();
// Loads what the stack walk needs, so that it allocates nothing later.
void prepare_fault_inspection();

} // namespace platform
