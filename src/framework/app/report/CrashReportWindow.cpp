/*
 * Runs the crash report's windows one after another from a single loop in Run. Button clicks
 * arrive in ButtonClicked, which hides the current window, shows the next and finally posts the
 * report. Once the progress window exists, each pass of the loop also polls the transfer and
 * advances the dots. Work ends when m_done is set, by a button, a closed window or the transfer's
 * outcome.
 */
#include "framework/app/report/CrashReportWindow.h"

#include "framework/app/report/CrashReportScreen.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/widgets/ButtonWidget.h"
#include "framework/app/widgets/TextAreaWidget.h"
#include "framework/graphics/Font.h"
#include "platform/system/Clock.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageQueue.h"

namespace Vorn {

namespace {

constexpr int kPollMs = 20;
constexpr int kTickMs = 1000;
constexpr int kLoopSleepMs = 10;
// The boxes above end at 92 + 168 = 260, so the buttons start 8 pixels below them and end at 292,
// 8 above the window's lower edge.
constexpr int kButtonRow = 268;
constexpr int kButtonHeight = 24;

// The report's line ends as the text box breaks lines.
std::wstring BoxText(const std::string& text)
{
    std::wstring wide = WidenString(text);
    // Only the box's copy loses its carriage returns; m_report.text keeps them for the clipboard
    // and the post.
    std::erase(wide, L'\r');
    return wide;
}

} // namespace

CrashReportWindow::CrashReportWindow(std::string server, bool allowSending, bool hasApplication,
                                     CrashReportSender::Report report, FontMaker fonts)
    : m_server(std::move(server))
    , m_allowSending(allowSending)
    , m_hasApplication(hasApplication)
    , m_report(std::move(report))
    , m_fonts(std::move(fonts))
{
}

CrashReportWindow::~CrashReportWindow() = default;

int CrashReportWindow::Run()
{
    ShowFatalErrorWindow();
    // After the first window: the system's clipboard needs the video system.
    if (mCopyToClipboard)
        platform::set_clipboard_text(m_report.text);
    while (!m_done) {
        platform::WindowMessage message;
        // m_done is tested again for each message, so once a click or a close ends the work, the
        // messages still queued are left alone.
        while (!m_done && platform::peek_message(message))
            Handle(message);
        if (mOnStep)
            mOnStep();
        if (m_progress) {
            PollTransfer();
            Tick();
        }
        // The list is built anew on each pass, so a window made by a click in this pass is drawn
        // in it too. Hidden windows are still in the list and skip their own drawing.
        for (CrashReportScreen* screen : {m_fatal.get(), m_submit.get(), m_progress.get()})
            if (screen != nullptr)
                screen->Draw();
        platform::sleep_ms(kLoopSleepMs);
    }
    // m_result already holds the last polled result, so clearing the transfer does not change the
    // answer.
    m_transfer.Clear();
    return m_result;
}

void CrashReportWindow::Handle(const platform::WindowMessage& message)
{
    for (CrashReportScreen* screen : {m_fatal.get(), m_submit.get(), m_progress.get()}) {
        if (screen != nullptr && screen->Owns(message)) {
            screen->Handle(message);
            return;
        }
    }
    platform::default_window_proc(message);
}

TextAreaWidget& CrashReportWindow::AddText(CrashReportScreen& screen, const std::wstring& text, int x, int y,
                                           int width, int height, bool editable, bool border,
                                           const std::string& face, int pointSize, bool bold)
{
    // The framed boxes, the report and the comment, have a vertical scroll bar.
    TextAreaWidget& box = screen.Add(std::make_unique<TextAreaWidget>(editable, border, border));
    box.mText = text;
    box.Resize(x, y, width, height);
    if (m_fonts)
        box.mFont = m_fonts(face, pointSize, bold);
    return box;
}

ButtonWidget& CrashReportWindow::AddButton(CrashReportScreen& screen, int id, const wchar_t* label, int x, int y,
                                           int width, int height, const std::string& face, int pointSize, bool bold)
{
    // Passing this as the listener is what brings the button's clicks to ButtonClicked.
    ButtonWidget& button = screen.Add(std::make_unique<ButtonWidget>(id, this));
    button.mLabel = label;
    button.Resize(x, y, width, height);
    if (m_fonts) {
        // Unlike a text box, which is handed the font itself, the button only gets a reference,
        // and the font is gone after this statement.
        if (const std::unique_ptr<Font> font = m_fonts(face, pointSize, bold))
            button.SetLabelFont(*font);
    }
    return button;
}

void CrashReportWindow::ShowFatalErrorWindow()
{
    m_fatal = std::make_unique<CrashReportScreen>(L"Fatal Error!", 64, 64, 400, 300);
    m_fatal->mOnClose = [this] { m_done = true; };
    AddText(*m_fatal, kHeader, 8, 8, 384, 84, false, false, "Arial", 9, true);
    TextAreaWidget& report =
        AddText(*m_fatal, BoxText(m_report.text), 8, 92, 384, 168, false, true, "Courier New", 8, false);
    const bool offerSending = m_allowSending && !m_server.empty();
    const int count = offerSending ? 2 : 1;
    // The 384 pixels between the margins are shared with 8 between buttons: two get (384 - 8) / 2
    // = 188 each, at x 8 and 204, and a single one gets all 384.
    const int width = (384 - 8 * (count - 1)) / count;
    int x = 8;
    if (offerSending) {
        AddButton(*m_fatal, ID_SEND, L"Send Report", x, kButtonRow, width, kButtonHeight, "Arial", 9, true)
            .SetDisabled(!m_hasApplication);
        x += width + 8;
    }
    AddButton(*m_fatal, ID_CLOSE, L"Close Now", x, kButtonRow, width, kButtonHeight, "Arial", 9, true);
    // The keys and the wheel scroll the report from the start.
    m_fatal->SetFocus(report);
}

void CrashReportWindow::ShowSubmitWindow()
{
    m_submit = std::make_unique<CrashReportScreen>(L"Error Details", 80, 80, 400, 300);
    m_submit->mOnClose = [this] { m_done = true; };
    AddText(*m_submit, kSubmitHeader, 8, 8, 384, 84, false, false, "Arial", 9, true);
    m_comment = &AddText(*m_submit, L"", 8, 92, 384, 168, true, true, "Tahoma", 8, false);
    m_comment->mMaxLength = kMaxUserText;
    AddButton(*m_submit, ID_CONTINUE, L"Continue", 8, kButtonRow, 188, kButtonHeight, "Arial", 9, true)
        .SetDisabled(!m_hasApplication);
    AddButton(*m_submit, ID_ABORT, L"Abort", 204, kButtonRow, 188, kButtonHeight, "Arial", 9, true);
    m_submit->SetFocus(*m_comment);
}

void CrashReportWindow::ShowProgressWindow()
{
    m_progress = std::make_unique<CrashReportScreen>(L"Submitting Report", 64, 64, 240, 64);
    // Closing this window does not end the loop itself. PollTransfer sets m_done once it sees the
    // cancelled result, so Run answers that result.
    m_progress->mOnClose = [this] { m_transfer.Cancel(); };
    m_wait = &AddText(*m_progress, L"Please Wait", 24, 10, 224, 24, false, false, "Tahoma", 10, true);
    AddButton(*m_progress, ID_CANCEL_SEND, L"Abort", 72, 36, 96, 22, "Tahoma", 8, false);
    // Both timers start now, so the first dot comes a full second after the window appears.
    m_lastPoll = m_lastTick = platform::time_get_time();
}

void CrashReportWindow::ButtonClicked(int id)
{
    switch (id) {
    case ID_SEND:
        // Hidden, not destroyed: the click comes from a button this window owns, which must
        // outlive the call.
        m_fatal->Hide();
        ShowSubmitWindow();
        break;
    case ID_CONTINUE:
        m_submit->Hide();
        // The comment must be stored before Post, which builds the request from m_report. The cut
        // counts wide characters, before they are narrowed.
        m_report.userText = NarrowString(m_comment->mText.substr(0, kMaxUserText));
        ShowProgressWindow();
        Post();
        break;
    case ID_CANCEL_SEND:
        m_transfer.Cancel();
        break;
    default: // Close Now, Abort
        m_done = true;
        break;
    }
}

void CrashReportWindow::Post()
{
    // Counted before the outcome is known, so the first post and the retries share one limit.
    ++m_posts;
    m_transfer.SendRawRequest(m_server, CrashReportSender::BuildRequest(m_server, m_report));
}

void CrashReportWindow::PollTransfer()
{
    const uint32_t now = platform::time_get_time();
    if (platform::elapsed_ms(m_lastPoll, now) < kPollMs)
        return;
    m_lastPoll = now;
    m_result = m_transfer.PollResult();
    if (m_result == HTTPTransfer::RESULT_IDLE || m_result == HTTPTransfer::RESULT_PENDING)
        return;
    if (m_result == HTTPTransfer::RESULT_DONE || m_result == HTTPTransfer::RESULT_CANCELLED) {
        m_done = true;
        return;
    }
    // The failed transfer is cleared before a retry starts the next one; m_result keeps the
    // failure in case there is none.
    m_transfer.Clear();
    // The count is tested first, so the question appears only while a post is left. With three
    // attempts, the first and second failures ask, and the third ends the work without asking.
    const bool retry = m_posts < CrashReportSender::kMaxAttempts &&
                       platform::message_box(&m_progress->GetWindow(), std::wstring(kConnectionFailure),
                                             std::wstring(L"Connection Failed"), platform::MB_RETRYCANCEL) ==
                           platform::IDRETRY;
    if (retry)
        Post();
    else
        m_done = true;
}

void CrashReportWindow::Tick()
{
    const uint32_t now = platform::time_get_time();
    if (platform::elapsed_ms(m_lastTick, now) < kTickMs)
        return;
    // Moves on by one whole tick, not to now, so late passes do not add up: a tick handled at 1007
    // ms counts as 1000, and the next is due at 2000.
    m_lastTick += kTickMs;
    ++m_ticks;
    std::wstring text = L"Please Wait";
    // The dots go from one to nine, and the tenth tick shows none and starts over.
    for (int i = 0; i < m_ticks % 10; ++i)
        text += L" .";
    m_wait->mText = text;
    // The text is set directly, so the widget has to be marked for Draw to repaint it.
    m_wait->MarkDirty();
}

} // namespace Vorn
