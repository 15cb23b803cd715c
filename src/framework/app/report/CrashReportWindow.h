#pragma once

#include "framework/app/report/CrashReportSender.h"

#include <string>

namespace Vorn {

// The fatal-error window of a crashed run, shown by a process of its own
// (CrashReporter::RunAsReportWindow): the report in a message box titled
// "Fatal Error!". When a report server is set and sending is allowed, the
// box offers to send it (OK sends, Cancel closes); a failed post asks
// "Failed to connect to server." with Retry and Cancel, and the posts are
// bounded (CrashReportSender::kMaxAttempts).
class CrashReportWindow
{
public:
    static constexpr const wchar_t* kHeader = L"An unexpected error has occured!";
    static constexpr const wchar_t* kConnectionFailure = L"Failed to connect to server.";

    CrashReportWindow(std::string server, bool allowSending, CrashReportSender::Report report);

    // Shows the window and sends when asked; answers the transfer's result,
    // HTTPTransfer::RESULT_IDLE when nothing was sent.
    int Run();

private:
    std::string m_server;
    bool m_allowSending;
    CrashReportSender::Report m_report;
};

} // namespace Vorn
