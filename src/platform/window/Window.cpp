#include "platform/window/Window.h"

#include "platform/system/CodePage.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/MessageQueue.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace {

// Open windows, oldest first. Message boxes ask for the newest from any thread.
struct OpenWindows
{
    std::mutex mutex;
    std::vector<Window*> windows;
};

OpenWindows& open_windows()
{
    static OpenWindows open;
    return open;
}

// Whether the running video system draws nowhere.
bool headless_driver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Without a display the video system falls back to a driver that draws
// nowhere: a window there would run unseen and could never be closed. Such
// a driver is taken only when it was asked for by name.
bool display_reachable()
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && asked[0] != '\0')
        return true;
    return !headless_driver();
}

std::atomic<uint64_t> g_windows_made{0};

// The X display and window behind a video-system window; false on other
// video systems and once the display failed.
bool x11_window(SDL_Window* window, Display*& display, ::Window& handle)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (DisplayConnection::lost() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    handle = info.info.x11.window;
    return true;
}

} // namespace

Window::Window(std::string_view title, int width, int height)
    : width_(width), height_(height), serial_(++g_windows_made)
{
    open(ansi_to_utf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SDL_WINDOW_SHOWN);
}

Window::Window(std::wstring_view title, int width, int height, const Placement& placement)
    : width_(width), height_(height), serial_(++g_windows_made)
{
    uint32_t flags = placement.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (placement.full_screen)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;
    const int x = placement.x == Placement::CENTRED ? SDL_WINDOWPOS_CENTERED : placement.x;
    const int y = placement.y == Placement::CENTRED ? SDL_WINDOWPOS_CENTERED : placement.y;
    open(wide_to_utf8(title).c_str(), x, y, flags);
}

void Window::open(const char* utf8_title, int x, int y, uint32_t flags)
{
    if (width_ <= 0 || height_ <= 0)
        throw std::runtime_error("Window size " + std::to_string(width_) + " x " + std::to_string(height_) +
                                 " is not valid");
    // A closed window is a request the program may answer as it likes, not
    // the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    if (!display_reachable()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("No display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set "
                                 "(SDL_VIDEODRIVER=dummy runs without one)");
    }
    window_ = SDL_CreateWindow(utf8_title, x, y, width_, height_, flags);
    if (!window_) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + error);
    }
    id_ = SDL_GetWindowID(window_);
    DisplayConnection::watch(window_);
    auto& open = open_windows();
    std::lock_guard guard(open.mutex);
    open.windows.push_back(this);
}

Window::~Window()
{
    {
        auto& open = open_windows();
        std::lock_guard guard(open.mutex);
        open.windows.erase(std::remove(open.windows.begin(), open.windows.end(), this), open.windows.end());
    }
    discard_window_messages(*this);
    // Destroying waits for the display to confirm that the window is gone.
    if (!DisplayConnection::lost())
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pump_events()
{
    const Uint32 id = SDL_GetWindowID(window_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            close_requested_ = true;
        else if (event.type == SDL_WINDOWEVENT && event.window.windowID == id &&
                 event.window.event == SDL_WINDOWEVENT_CLOSE)
            close_requested_ = true;
    }
}

void Window::post_close()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window_);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

Window* Window::current()
{
    auto& open = open_windows();
    std::lock_guard guard(open.mutex);
    return open.windows.empty() ? nullptr : open.windows.back();
}

bool Window::can_be_seen()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const bool seen = !headless_driver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return seen;
}

// ---- Framework windows ----

namespace {

// The open window of that id, or null; the caller holds the list's lock.
Window* find_window(const OpenWindows& open, uint32_t id)
{
    for (Window* window : open.windows)
        if (window->id() == id)
            return window;
    return nullptr;
}

} // namespace

Window* Window::from_id(uint32_t id)
{
    auto& open = open_windows();
    std::lock_guard guard(open.mutex);
    return find_window(open, id);
}

uint32_t Window::id() const { return id_; }

void Window::set_title(std::wstring_view title) { SDL_SetWindowTitle(window_, wide_to_utf8(title).c_str()); }

std::string Window::title() const { return SDL_GetWindowTitle(window_); }

void Window::set_icon(const uint32_t* pixels, int width, int height)
{
    // The surface only borrows the pixels; the window keeps its own copy.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    icon_width_ = width;
}

// Showing, hiding, restoring and raising wait for the display's answer,
// which a failed display never gives.
void Window::show()
{
    if (!DisplayConnection::lost())
        SDL_ShowWindow(window_);
}

void Window::hide()
{
    if (!DisplayConnection::lost())
        SDL_HideWindow(window_);
}

bool Window::is_visible() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

bool Window::is_minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::restore()
{
    if (!DisplayConnection::lost())
        SDL_RestoreWindow(window_);
}

void Window::minimize()
{
    if (!DisplayConnection::lost())
        SDL_MinimizeWindow(window_);
}

intptr_t Window::send(const WindowMessage& message)
{
    return procedure_ ? procedure_(message) : default_window_proc(message);
}

void Window::raise()
{
    if (!DisplayConnection::lost())
        SDL_RaiseWindow(window_);
}

bool Window::has_input_focus() const { return SDL_GetKeyboardFocus() == window_; }

void Window::position(int& x, int& y) const
{
    // The video system keeps the position it asked for where no window
    // manager answers; the X server knows where the window is.
    Display* display = nullptr;
    ::Window handle = 0;
    ::Window child = 0;
    if (!x11_window(window_, display, handle) ||
        !XTranslateCoordinates(display, handle, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        SDL_GetWindowPosition(window_, &x, &y);
}

void Window::client_size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

bool Window::managed() const
{
    Display* display = nullptr;
    ::Window handle = 0;
    if (!x11_window(window_, display, handle))
        return true;
    // A running window manager names its check window on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data) == Success &&
                       count == 1;
    if (data != nullptr)
        XFree(data);
    return found;
}

void Window::move_to(int x, int y) { SDL_SetWindowPosition(window_, x, y); }

void Window::set_mouse_capture(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

bool Window::mouse_inside() const { return SDL_GetMouseFocus() == window_; }

void global_cursor_position(int& x, int& y)
{
    // The video system serialises its calls to the display server.
    SDL_GetGlobalMouseState(&x, &y);
}

void Window::cursor_position(int& x, int& y) const
{
    int window_x = 0;
    int window_y = 0;
    global_cursor_position(x, y);
    position(window_x, window_y);
    x -= window_x;
    y -= window_y;
    to_client(x, y);
}

void Window::set_frame_placement(const FramePlacement& placement)
{
    {
        std::lock_guard guard(placement_mutex_);
        if (placement == placement_)
            return;
        placement_ = placement;
    }
    // A pointer held still over the window now stands over another pixel of
    // the frame (and one that came before the first frame was never placed
    // at all): it arrives again, through the new placement.
    if (SDL_GetMouseFocus() != window_)
        return;
    int x = 0;
    int y = 0;
    const uint32_t buttons = SDL_GetMouseState(&x, &y);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = id_;
    motion.motion.state = buttons;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
}

void Window::to_client(int& x, int& y) const
{
    std::lock_guard guard(placement_mutex_);
    placement_.to_frame(x, y);
}

void Window::to_client(uint32_t id, int& x, int& y)
{
    // The list's lock keeps the window from going while it is read.
    auto& open = open_windows();
    std::lock_guard guard(open.mutex);
    if (const Window* window = find_window(open, id))
        window->to_client(x, y);
}

SurfaceRect desktop_work_area()
{
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (SDL_GetDisplayUsableBounds(0, &bounds) != 0)
            SDL_GetDisplayBounds(0, &bounds);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

} // namespace platform
