#pragma once

#include "framework/app/report/CrashReportWindow.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
struct CrashEvent;
}

namespace Vorn {

class CrashReportHost;

// The process-wide crash reporter. Installed before the program's entry
// runs, it catches every fault nothing else handles (access violations,
// arithmetic faults, illegal instructions, aborts: an escaping exception
// ends in an abort) and writes a plain-text report to "crash.txt" in the
// current folder (in the user's folder where the program folder cannot be
// written: platform::ProgramFolderFiles): the exception with its module and
// logical address, the call stack, the registers, the system version, the
// versions of the display's and the sound's libraries and the application's
// diagnostic text; a copy of the process then annotates its addresses from the
// program's linker map. When the program serves as its own report window
// (see RunAsReportWindow) the crashed process then starts it again as the
// fatal-error window, which also puts the report on the clipboard, and
// waits for it to close. Then the crash handlers installed before it run
// and the process ends. Everything the crashed process itself does is
// async-signal-safe: what it needs of the application is taken beforehand,
// and another copy of the process finds the modules and symbols of the
// report (one that cannot finish leaves a report of what needs no look-up).
class CrashReporter
{
public:
    // The application object registers while it exists (null when it goes);
    // its diagnostic text is taken now and by every RefreshDiagnosticText.
    static void SetApplication(CrashReportHost* host);
    static void RefreshDiagnosticText();

    // "host" or "host:port" of the report server; empty (the default): no
    // report is ever sent.
    static void SetReportServer(const std::string& server);
    static std::string GetReportServer();
    // Whether a crash shows the fatal-error window (on by default), and
    // whether that window offers sending (on by default).
    static void SetShowWindow(bool show);
    static void SetAllowSending(bool allow);
    // Building the report and reading the map file take locks and allocate:
    // each is done by a copy of the crashed process, given up on after
    // kLookUpTimeoutMs unless a test gives its machine longer.
    static constexpr int kLookUpTimeoutMs = 5000;
    static void SetLookUpTimeoutMs(int timeoutMs);

    // The program's entry calls this first. In a process started as the
    // report window of a crashed run it shows the report's windows (with
    // the report of "crash.txt" where the crash wrote it, their texts in fonts
    // from `fonts`), sends the report when the user asks, and answers true:
    // the caller then ends. Where no window can be seen it shows nothing
    // and answers true at once. Otherwise it notes that a crash may start
    // this program as its report window and answers false.
    static bool RunAsReportWindow(const CrashReportWindow::FontMaker& fonts = {});

    // What a crashed run asks of the process it starts as its report window.
    struct WindowOrder
    {
        std::string server;
        bool allowSending = false;
        bool hasApplication = false; // the crashed run had an application
        bool copyToClipboard = false; // ... which played no demo: the report goes on the clipboard
        CrashReportSender::Report report;
    };
    // The order this process was started with, and the report of
    // "crash.txt" where the crash wrote it; none when it is no report window.
    static std::optional<WindowOrder> ReadWindowOrder();
    // The environment entry ("NAME=value") that a crash hands to its report
    // window: the server, the sending switch, the product, its version, the
    // demo file and the extra form fields, as taken beforehand, and the last
    // report's title, which the annotation of the file leaves out.
    static std::string ReportWindowEntry();

    // The name of a fault's exception code; null for a code not in the table.
    static const char* ExceptionName(uint32_t code);

    // Builds the report of `event` and writes "crash.txt". Finds modules and
    // symbols and allocates: a crash runs it in a copy of the process.
    static void WriteReport(const platform::CrashEvent& event);
    // Rewrites "crash.txt" with the last report's addresses annotated from
    // the first linker map ("*.map") of the current folder (CrashMapFile);
    // false, leaving the file, when there is none. Allocates: a crash runs it
    // in a copy of the process.
    static bool AnnotateReportFile();
    // The last report written, without the file's closing line end, and its
    // title ("Exception at %04X:%08X").
    static std::string LastReportText();
    static std::string LastReportTitle();

    // Hands control to the reporter as an unhandled access violation here.
    [[noreturn]] static void ProvokeAccessViolation();
};

} // namespace Vorn
