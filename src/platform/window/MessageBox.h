#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Window;

// Message box style flags, with the values the game's callers pass.
// Buttons (low four bits):
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_CANCELTRYCONTINUE = 0x6;
constexpr unsigned MB_TYPEMASK = 0xF;
// Icons:
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONHAND = MB_ICONERROR;
constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr unsigned MB_ICONMASK = 0xF0;
// Default button (the first one when none is given):
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;
// Placement; the box is modal either way.
constexpr unsigned MB_APPLMODAL = 0x0;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;
constexpr unsigned MB_SETFOREGROUND = 0x10000;
constexpr unsigned MB_TOPMOST = 0x40000;

// Answers: the button that closed the box.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// One box as it is asked for, text and caption in UTF-8.
struct MessageBoxRequest
{
    Window* owner = nullptr;
    std::string text;
    std::string caption;
    unsigned flags = 0;
};

// Shows a modal message box and answers the button pressed. Narrow text is
// windows-1251, wide text is wchar_t. While a window is open on a real
// display the box is a system one (owned by `owner` when given). Otherwise
// (no window, a headless video driver, or the system cannot show it) the
// box is written to stderr and answered by the scripted answerer, or else
// by the box's default button. Styles this program does not know show OK.
// The owner's procedure is told WM_ENABLE 0 before the box and WM_ENABLE 1
// after it.
int message_box(Window* owner, std::string_view text, std::string_view caption, unsigned flags);
int message_box(Window* owner, std::wstring_view text, std::wstring_view caption, unsigned flags);

// The button a box of these flags answers when it is simply confirmed.
int default_message_box_answer(unsigned flags);

// Tests (and headless runs) answer boxes here instead of a person. While an
// answerer is installed every box goes to it, a window or not. An empty
// function removes it. Returns the previous answerer.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;
MessageBoxAnswerer set_message_box_answerer(MessageBoxAnswerer answerer);

} // namespace platform
