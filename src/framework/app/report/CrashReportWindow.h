#pragma once

#include "framework/app/net/HTTPTransfer.h"
#include "framework/app/report/CrashReportSender.h"
#include "framework/app/widgets/ButtonListener.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
struct WindowMessage;
}

namespace Vorn {

class ButtonWidget;
class CrashReportScreen;
class Font;
class TextAreaWidget;

// The windows of a crashed run, shown by a process of its own
// (CrashReporter::RunAsReportWindow) and made of the framework's widgets:
// - "Fatal Error!": the header and the report, with "Send Report" (when a
//   report server is set and sending is allowed) and "Close Now";
// - "Error Details": the plea for details, a comment box and "Continue" or
//   "Abort"; both "Send Report" and "Continue" need the crashed run to have
//   had an application;
// - "Submitting Report": "Please Wait" with dots counting the seconds, and
//   "Abort", while the report is posted. A failed post asks "Failed to
//   connect to server." with Retry and Cancel; the posts are bounded
//   (CrashReportSender::kMaxAttempts).
// Closing or leaving any of them ends the process's work.
class CrashReportWindow : public ButtonListener
{
public:
    static constexpr const wchar_t* kHeader = L"An unexpected error has occured!";
    static constexpr const wchar_t* kSubmitHeader =
        L"Please help out by providing as much information as you can about this crash.";
    static constexpr const wchar_t* kConnectionFailure = L"Failed to connect to server.";
    static constexpr std::size_t kMaxUserText = 8191;

    enum ButtonId : int
    {
        ID_SEND = 1,
        ID_CLOSE,
        ID_CONTINUE,
        ID_ABORT,
        ID_CANCEL_SEND,
    };

    // Makes the windows' fonts: face, point size, bold. Without one, no text is drawn.
    using FontMaker = std::function<std::unique_ptr<Font>(const std::string& face, int pointSize, bool bold)>;

    CrashReportWindow(std::string server, bool allowSending, bool hasApplication, CrashReportSender::Report report,
                      FontMaker fonts);
    ~CrashReportWindow();

    // Shows the windows until one of them ends the work; answers the
    // transfer's last result, HTTPTransfer::RESULT_IDLE when nothing was sent.
    int Run();

    // Called once per pass of the windows' loop (tests drive the windows from it).
    std::function<void()> mOnStep;
    // Whether the report goes on the system clipboard when the first window shows.
    bool mCopyToClipboard = false;

    void ButtonClicked(int id) override;

private:
    void ShowFatalErrorWindow();
    void ShowSubmitWindow();
    void ShowProgressWindow();
    void Post();
    void PollTransfer();
    void Tick();
    void Handle(const platform::WindowMessage& message);
    TextAreaWidget& AddText(CrashReportScreen& screen, const std::wstring& text, int x, int y, int width, int height,
                            bool editable, bool border, const std::string& face, int pointSize, bool bold);
    ButtonWidget& AddButton(CrashReportScreen& screen, int id, const wchar_t* label, int x, int y, int width,
                            int height, const std::string& face, int pointSize, bool bold);

    std::string m_server;
    bool m_allowSending;
    bool m_hasApplication;
    CrashReportSender::Report m_report;
    FontMaker m_fonts;
    std::unique_ptr<CrashReportScreen> m_fatal;
    std::unique_ptr<CrashReportScreen> m_submit;
    std::unique_ptr<CrashReportScreen> m_progress;
    TextAreaWidget* m_comment = nullptr;
    TextAreaWidget* m_wait = nullptr;
    HTTPTransfer m_transfer;
    int m_result = HTTPTransfer::RESULT_IDLE;
    int m_posts = 0;
    int m_ticks = 0;
    uint32_t m_lastPoll = 0;
    uint32_t m_lastTick = 0;
    bool m_done = false;
};

} // namespace Vorn
