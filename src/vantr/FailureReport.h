#pragma once

#include "vantr/CodePlace.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class Window;
}

namespace vantr {

// The answer of the assertion dialog and of a failure report.
enum class AssertionAnswer { Break = 0, Continue = 1, Abort = 2 };

// Buttons of the error box, and the bit of the answer.
constexpr int kBoxOk = 0;
constexpr int kBoxAbort = 1;   // also Cancel
constexpr int kBoxRetry = 2;   // also Try Again
constexpr int kBoxIgnore = 4;  // also Continue

// Logs the failure on the "exception" channel (after asking the assertion
// dialog when it is switched on); true when the caller must break into the
// debugger before it throws. An abort answer ends the process (SIGABRT).
bool report_failure(const CodePlace& place, const std::exception& exception);

// The assertion dialog: the message with "Assertion failed!" and Abort,
// Retry and Ignore. A failure reported while a dialog is up is only logged.
AssertionAnswer show_assertion_message(const CodePlace& place, const char* message);

// What the assertion dialog needs of the application's window system; each
// may be empty. The box is owned by the active window, and a pending quit
// message is taken out of the queue while the box is up (it would close the
// box at once), then posted again with its exit code.
struct AssertionDialogHooks
{
    std::function<platform::Window*()> active_window;
    std::function<std::optional<int>()> take_quit_message;
    std::function<void(int exit_code)> post_quit_message;
};
void set_assertion_dialog_hooks(AssertionDialogHooks hooks);

// The error box: the text, the last lines of the log and the extra text.
// Answers the button pressed as one bit (kBox...). Text, owner and extra
// may be null.
int report_error(const char* text, const char* caption, int buttons,
                 platform::Window* owner, const char* extra);
// The same with the exception's what() as the text and its class name as the caption.
int report_error(const std::exception& exception, int buttons, platform::Window* owner,
                 const char* extra);

// The lines of a log text that the error box shows: the last nine, oldest
// first, each cut to 258 characters, empty lines left out.
std::string recent_log_lines(const std::string& log_text);

// The dialog switch: off at start, and nothing in the program turns it on.
void set_assertion_dialog(bool on);
bool assertion_dialog();

// "file(line) : function : ", each part only when given.
std::string place_text(const CodePlace& place);

} // namespace vantr
