/*
 * Reports failures to the log and, when the dialog switch is on, in a message box that asks
 * whether to abort, debug or continue. report_failure asks first, then logs, then acts on the
 * answer; show_assertion_message guards the box against re-entry and maps its result; report_error
 * builds the text with the latest log lines and shows it. Button choices travel as kBox bits and
 * are translated to and from the platform's values at the box itself. The dialog state is shared
 * by the threads and guarded by one lock.
 */
#include "vantr/FailureReport.h"

#include "platform/files/FileHandle.h"
#include "platform/system/CodePage.h"
#include "platform/window/MessageBox.h"
#include "platform/system/TypeName.h"
#include "vantr/LogChannel.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <typeinfo>

namespace vantr {

namespace {

// Never destroyed: failures may be reported while globals go.
const LogChannel& exception_channel()
{
    static const auto* channel = new LogChannel("exception", LogChannel::kError);
    return *channel;
}

const LogChannel& assertion_channel()
{
    static const auto* channel = new LogChannel("assertion", LogChannel::kError);
    return *channel;
}

std::atomic<bool> g_dialog_switch{false};

// The depth is -1 while no box is up and 0 while one is. The mutex is recursive so that a failure
// raised on the thread showing the box can enter again and be seen as nested instead of
// deadlocking.
struct DialogState
{
    std::recursive_mutex lock;
    int depth = -1;
    AssertionDialogHooks hooks;
};

DialogState& dialog_state()
{
    static auto* state = new DialogState;
    return *state;
}

std::string read_whole_file(const std::string& name)
{
    platform::FileHandle file;
    std::string text;
    // A file that cannot be opened gives an empty text, so the report goes on without log lines.
    if (!file.open(name, platform::open_mode::kIn | platform::open_mode::kBinary))
        return text;
    char chunk[4096];
    std::size_t done = 0;
    while (file.read(chunk, sizeof chunk, done) && done > 0)
        text.append(chunk, done);
    return text;
}

int box_flags(int buttons)
{
    // Without Retry or Ignore there is nothing to choose, so even a lone Abort becomes a plain OK
    // box.
    if ((buttons & (kBoxRetry | kBoxIgnore)) == 0)
        buttons = kBoxOk;
    if (buttons == (kBoxAbort | kBoxRetry))
        return platform::MB_RETRYCANCEL;
    // The second button, Retry, is the default here.
    if (buttons == (kBoxAbort | kBoxRetry | kBoxIgnore))
        return platform::MB_ABORTRETRYIGNORE | platform::MB_DEFBUTTON2;
    return platform::MB_OK;
}

int answer_bit(int answer)
{
    // Cancel counts as Abort. OK and unlisted results become kBoxOk, which show_assertion_message
    // in turn treats as Abort.
    switch (answer) {
    case platform::IDABORT:
    case platform::IDCANCEL:
        return kBoxAbort;
    case platform::IDRETRY:
    case platform::IDTRYAGAIN:
        return kBoxRetry;
    case platform::IDIGNORE:
    case platform::IDCONTINUE:
        return kBoxIgnore;
    default:
        return kBoxOk;
    }
}

std::string assertion_extra_text(const CodePlace& place)
{
    std::string extra;
    if (place.file != nullptr && place.file[0] != '\0')
        extra += std::string("File:     ") + place.file + "\n";
    if (place.line != 0)
        extra += "Line:     " + std::to_string(place.line) + "\n";
    if (place.function != nullptr)
        extra += "Function: " + place.qualified_function() + "\n";
    extra += "\nPress 'Abort'  to stop program execution\n"
             "Press 'Retry'  to debug program\n"
             "Press 'Ignore' to continue program execution\n";
    return extra;
}

} // namespace

std::string place_text(const CodePlace& place)
{
    std::string text;
    if (place.file != nullptr && place.file[0] != '\0')
        text += std::string(place.file) + "(" + std::to_string(place.line) + ") : ";
    if (place.function != nullptr && place.function[0] != '\0')
        text += place.qualified_function() + " : ";
    return text;
}

void set_assertion_dialog(bool on)
{
    g_dialog_switch = on;
}

bool assertion_dialog()
{
    return g_dialog_switch;
}

void set_assertion_dialog_hooks(AssertionDialogHooks hooks)
{
    DialogState& state = dialog_state();
    std::lock_guard guard(state.lock);
    state.hooks = std::move(hooks);
}

bool report_failure(const CodePlace& place, const std::exception& exception)
{
    const AssertionAnswer answer =
        assertion_dialog() ? show_assertion_message(place, exception.what()) : AssertionAnswer::Continue;
    try {
        exception_channel().entry() << platform::type_name(typeid(exception)) << '\n'
                                    << "    " << place_text(place) << '\n'
                                    << "    " << exception.what() << '\n'
                                    << std::flush;
    } catch (...) {
        // The caller throws the failure next; a report that fails must not replace it.
    }
    // Raised only after the entry is flushed, so the log already holds the failure when the
    // process aborts.
    if (answer == AssertionAnswer::Abort)
        std::raise(SIGABRT);
    // The caller does the breaking, so the debugger stops near the failure and not in here.
    return answer == AssertionAnswer::Break;
}

AssertionAnswer show_assertion_message(const CodePlace& place, const char* message)
{
    DialogState& state = dialog_state();
    std::lock_guard guard(state.lock);
    // Only the thread that is showing the box can get here with depth 0, as others wait at the
    // lock. The nested failure is logged and answered with Continue, so no second box opens.
    if (state.depth >= 0) {
        assertion_channel().entry() << "Nested failed assertion: \n"
                                    << "    " << place_text(place) << (message != nullptr ? message : "")
                                    << '\n' << std::flush;
        return AssertionAnswer::Continue;
    }
    ++state.depth;
    try {
        platform::Window* owner = state.hooks.active_window ? state.hooks.active_window() : nullptr;
        // A pending quit is taken before the box opens and posted again after it, because on
        // Windows a waiting quit message ends a modal box at once.
        const std::optional<int> quit =
            state.hooks.take_quit_message ? state.hooks.take_quit_message() : std::nullopt;
        const std::string extra = assertion_extra_text(place);
        const int answer = report_error(message, "Assertion failed!", kBoxAbort | kBoxRetry | kBoxIgnore,
                                        owner, extra.c_str());
        if (quit && state.hooks.post_quit_message)
            state.hooks.post_quit_message(*quit);
        --state.depth;
        if (answer == kBoxIgnore)
            return AssertionAnswer::Continue;
        if (answer == kBoxRetry)
            return AssertionAnswer::Break;
        return AssertionAnswer::Abort;
    } catch (...) {
        // Back to the idle value, or every later assertion would be taken for a nested one.
        state.depth = -1;
        assertion_channel().entry() << '\n'
                                    << "    " << place_text(place) << '\n'
                                    << "    Unexpected exception within v::show_assertion_message()\n"
                                    << std::flush;
        return AssertionAnswer::Abort;
    }
}

std::string recent_log_lines(const std::string& log_text)
{
    constexpr std::size_t kLongest = 258;
    // Holds the last nine lines, with next counting all lines seen. After 11 lines next % 9 is 2,
    // the slot of the oldest line kept, so reading from there gives them in order. Blank lines use
    // up a slot but are dropped from the result, as are slots never filled.
    std::array<std::string, 9> ring;
    std::size_t next = 0;
    for (std::size_t at = 0; at < log_text.size();) {
        std::size_t end = log_text.find('\n', at);
        if (end == std::string::npos)
            end = log_text.size();
        ring[next++ % ring.size()].assign(log_text, at, std::min(end - at, kLongest));
        // Steps over the newline; for a last line without one this passes the end of the text and
        // stops the loop.
        at = end + 1;
    }
    std::string lines;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const std::string& line = ring[(next + i) % ring.size()];
        if (!line.empty())
            lines += line + "\n";
    }
    return lines;
}

int report_error(const char* text, const char* caption, int buttons, platform::Window* owner,
                 const char* extra)
{
    // Nothing thrown while building or showing the box gets past the handlers below; such a
    // failure is logged and answered as Abort.
    try {
        std::string message;
        if (text != nullptr)
            message = std::string(text) + "\n\n";
        // The process's log, which every channel writes to, whether or not
        // the unnamed channel has written yet.
        const LogFileBuf& log = LogStream::process()->buffer();
        if (!log.file_name().empty()) {
            message += "Recent log entries (\"" + log.file_name() + "\"):\n";
            // The file holds UTF-8; the box, like every text here, windows-1251.
            message += recent_log_lines(platform::utf8_to_ansi(read_whole_file(log.opened_path()))) + "\n";
        }
        if (extra != nullptr)
            message += extra;
        const unsigned flags = static_cast<unsigned>(box_flags(buttons)) | platform::MB_ICONERROR |
                               platform::MB_TOPMOST | platform::MB_SETFOREGROUND;
        return answer_bit(platform::message_box(owner, message, caption != nullptr ? caption : "", flags));
    } catch (const std::exception& failure) {
        LogChannel::unnamed_error().entry() << "v::report_error() failed with std::exception: "
                                            << failure.what() << std::endl;
    } catch (...) {
        LogChannel::unnamed_error().entry() << "v::report_error() failed" << std::endl;
    }
    return kBoxAbort;
}

int report_error(const std::exception& exception, int buttons, platform::Window* owner, const char* extra)
{
    // Kept in a named string so that the pointer passed as the caption stays valid during the
    // call.
    const std::string caption = platform::type_name(typeid(exception));
    return report_error(exception.what(), caption.c_str(), buttons, owner, extra);
}

} // namespace vantr
