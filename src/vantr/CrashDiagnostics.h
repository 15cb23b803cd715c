#pragma once

namespace vantr {

// On a crash (access violation, bus error, arithmetic fault, illegal
// instruction, abort) the call stack of the failing thread is appended to
// the log file; then the crash takes its course (a handler installed before
// runs, else the system's default action). Installed during static
// initialisation of every program that logs.
class CrashDiagnostics
{
public:
    static void install();
    // The process log file was opened on `native`: crash reports go there
    // (to stderr until then).
    static void attach_log(int native);
};

} // namespace vantr
