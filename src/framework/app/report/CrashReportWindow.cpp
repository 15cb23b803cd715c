#include "framework/app/report/CrashReportWindow.h"

#include "framework/app/net/HTTPTransfer.h"
#include "framework/app/util/StringUtils.h"
#include "platform/window/MessageBox.h"

namespace Vorn {

CrashReportWindow::CrashReportWindow(std::string server, bool allowSending, CrashReportSender::Report report)
    : m_server(std::move(server))
    , m_allowSending(allowSending)
    , m_report(std::move(report))
{
}

int CrashReportWindow::Run()
{
    const bool offerSending = m_allowSending && !m_server.empty();
    std::wstring text = std::wstring(kHeader) + L"\r\n\r\n" + WidenString(m_report.text);
    if (offerSending)
        text += L"\r\n\r\nOK: Send Report    Cancel: Close Now";
    const unsigned buttons = offerSending ? platform::MB_OKCANCEL : platform::MB_OK;
    const int answer = platform::message_box(nullptr, text, L"Fatal Error!", buttons | platform::MB_ICONERROR);
    if (!offerSending || answer != platform::IDOK)
        return HTTPTransfer::RESULT_IDLE;
    HTTPTransfer transfer;
    return CrashReportSender::Send(transfer, m_server, m_report, [] {
        return platform::message_box(nullptr, std::wstring(kConnectionFailure), std::wstring(L"Connection Failed"),
                                     platform::MB_RETRYCANCEL)
               == platform::IDRETRY;
    });
}

} // namespace Vorn
