#pragma once

#include <cstdint>

namespace platform {

// The fault that ended the process, as the crash reporter sees it.
struct CrashEvent
{
    // The original system's exception code for the kind of fault
    // (0xC0000005 access violation, 0xC0000094 integer division by zero,
    // 0xC00000FD stack overflow ...); 0x40000015 for an abort.
    uint32_t exception_code = 0;
    uintptr_t address = 0;       // the failing instruction
    uint64_t thread_id = 0;      // the system's id of the failing thread
    const void* context = nullptr;  // the saved machine state
};

// Called inside the signal handler: only async-signal-safe work.
using CrashCallback = void (*)(const CrashEvent& event);

// Installs handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT that call
// `callback` for the first crash of the process and then run the handler
// that was installed before them (the default action when there was none),
// so that other crash handlers of the program still run and the process
// ends as it would have. A second call only replaces the callback.
void install_crash_callback(CrashCallback callback);
// Puts the handlers found at installation back.
void remove_crash_callback();

// Runs this program's executable again with `arguments` (argv, ending in a
// null) and the environment with `entry` ("NAME=value") added or replacing
// that name, and waits for it to end; answers its wait status, -1 when it
// could not be started. Async-signal-safe: a crash handler may call it.
int run_program_again(const char* const* arguments, const char* entry);

// Faults on purpose, as a wild write does.
[[noreturn]] void provoke_access_violation();

} // namespace platform
