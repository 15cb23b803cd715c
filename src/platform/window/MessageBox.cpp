/*
 * Answers message boxes by one of three ways: a scripted answerer, a system box, or the default
 * button. Both public forms convert their text to UTF-8 and meet in one function that disables the
 * owner, gets the answer and enables the owner again. Button sets are derived from the flags in
 * one place, so the system box, the default answer and the console text agree. The installed
 * answerer is the only shared state and has its own lock.
 */
#include "platform/window/MessageBox.h"

#include "platform/system/CodePage.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Button
{
    int answer;
    const char* label;
};

// The order is the order on screen and the one default button flags count in. There is at least
// one button in each set, which the default button lookup relies on.
std::vector<Button> buttons_of(unsigned flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE:
        return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"}};
    default:  // MB_OK, and styles this program does not know
        return {{IDOK, "OK"}};
    }
}

// MB_DEFBUTTON2 is 0x100, which shifts down to index 1. An index beyond the set, such as that one
// in a lone-OK box, falls back to the first button.
size_t default_button_index(unsigned flags, size_t count)
{
    const size_t index = (flags & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

std::string label_of(int answer, const std::vector<Button>& buttons)
{
    for (const Button& button : buttons) {
        if (button.answer == answer)
            return button.label;
    }
    // A scripted answerer may return a value that no button of the box has; the log then shows the
    // number.
    return "answer " + std::to_string(answer);
}

struct Answerer
{
    std::mutex mutex;
    MessageBoxAnswerer function;
};

Answerer& answerer()
{
    static Answerer a;
    return a;
}

Uint32 sdl_icon(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    // Question and information icons share this case, as does a box without an icon.
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

// Shows a real box; false when the system cannot show one.
bool show_system_box(const MessageBoxRequest& request, const std::vector<Button>& buttons, int& answer)
{
    const size_t default_index = default_button_index(request.flags, buttons.size());
    std::vector<SDL_MessageBoxButtonData> sdl_buttons;
    // Stays -1 for Yes/No and Abort/Retry/Ignore, which have no button for Escape.
    int escape_answer = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 button_flags = i == default_index ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // Escape means Cancel where the box has one, and OK in a lone-OK box.
        if (buttons[i].answer == IDCANCEL || buttons.size() == 1) {
            button_flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            escape_answer = buttons[i].answer;
        }
        sdl_buttons.push_back({button_flags, buttons[i].answer, buttons[i].label});
    }
    Window* owner = request.owner;
    // Only pointers are stored here, so the request and the button vector must outlive the SDL
    // call.
    const SDL_MessageBoxData data{sdl_icon(request.flags) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  owner ? owner->sdl_window() : nullptr,
                                  request.caption.c_str(),
                                  request.text.c_str(),
                                  static_cast<int>(sdl_buttons.size()),
                                  sdl_buttons.data(),
                                  nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        return false;
    // Closing the box without a button counts as Escape; boxes without a way
    // out by Escape answer their default button.
    if (pressed < 0)
        pressed = escape_answer >= 0 ? escape_answer : buttons[default_index].answer;
    answer = pressed;
    return true;
}

// Headless video drivers have no screen to put a box on.
bool display_present()
{
    // Without an open window even a real display gets no box, and the answer comes from the
    // console path.
    if (!Window::current())
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

int show_box(const MessageBoxRequest& request)
{
    MessageBoxAnswerer scripted;
    {
        auto& a = answerer();
        std::lock_guard guard(a.mutex);
        // The function is copied and then called without the lock, so an answerer may itself
        // install another one without a deadlock.
        scripted = a.function;
    }
    const auto buttons = buttons_of(request.flags);
    int answer = 0;
    // The order of the tests matters: an installed answerer keeps a real box from appearing, and a
    // box that SDL fails to show falls through to the default answer.
    if (!scripted && display_present() && show_system_box(request, buttons, answer))
        return answer;

    answer = scripted ? scripted(request) : default_message_box_answer(request.flags);
    std::string buttons_text;
    // Joins the labels with slashes, for example "Yes/No/Cancel".
    for (const Button& button : buttons)
        buttons_text += std::string(buttons_text.empty() ? "" : "/") + button.label;
    std::fprintf(stderr, "Message box \"%s\" [%s]:\n%s\n-> %s\n", request.caption.c_str(), buttons_text.c_str(),
                 request.text.c_str(), label_of(answer, buttons).c_str());
    std::fflush(stderr);
    return answer;
}

// A modal box disables its owner while it is up, as the window system does.
int show(const MessageBoxRequest& request)
{
    // Sent rather than posted, so the owner handles it before the box appears.
    if (request.owner)
        request.owner->send({request.owner, WM_ENABLE, 0, 0});
    const int answer = show_box(request);
    if (request.owner)
        request.owner->send({request.owner, WM_ENABLE, 1, 0});
    return answer;
}

} // namespace

int message_box(Window* owner, std::string_view text, std::string_view caption, unsigned flags)
{
    return show({owner, ansi_to_utf8(text), ansi_to_utf8(caption), flags});
}

int message_box(Window* owner, std::wstring_view text, std::wstring_view caption, unsigned flags)
{
    return show({owner, wide_to_utf8(text), wide_to_utf8(caption), flags});
}

int default_message_box_answer(unsigned flags)
{
    const auto buttons = buttons_of(flags);
    return buttons[default_button_index(flags, buttons.size())].answer;
}

MessageBoxAnswerer set_message_box_answerer(MessageBoxAnswerer function)
{
    auto& a = answerer();
    std::lock_guard guard(a.mutex);
    // Handing back the previous answerer lets a caller restore it afterwards.
    return std::exchange(a.function, std::move(function));
}

} // namespace platform
