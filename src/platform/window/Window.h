#pragma once

#include "platform/display/FramePlacement.h"
#include "platform/display/SurfaceRect.h"
#include "platform/window/WindowMessage.h"

#include <climits>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

struct SDL_Window;

namespace platform {

// A titled top-level window of the display. Until the framework's window
// procedure takes over event handling, pumping only watches for a close
// request (the window's close button, or a quit request to the program).
// Windows are made, pumped and destroyed on the main thread.
class Window
{
public:
    // Opens a window of the given client size, centred; the title is
    // windows-1251 text. Throws std::runtime_error when no window can be made,
    // also when there is no display and no headless video driver was asked for.
    Window(std::string_view title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The client size the window was made with.
    int width() const { return width_; }
    int height() const { return height_; }
    // The client size it has now: in full screen it covers the desktop.
    void client_size(int& width, int& height) const;

    // Handles every pending event.
    void pump_events();
    bool close_requested() const { return close_requested_; }
    // Queues a close request for this window, as its close button does;
    // seen at the next pump.
    void post_close();

    // The most recently opened window still open, or null.
    static Window* current();
    // Whether a window opened now would be seen: the video system starts on
    // a display, not on a driver that draws nowhere (dummy, offscreen).
    static bool can_be_seen();
    SDL_Window* sdl_window() const { return window_; }

    // ---- Framework windows: placement, state and input ----
    // Their events arrive as window messages (platform/MessageQueue.h)
    // instead of through pump_events.

    // Where and how a framework window opens: the client area's top-left on
    // the desktop (centred when CENTRED), shown at once or hidden; a full-
    // screen window has no frame and stays above the others.
    struct Placement
    {
        static constexpr int CENTRED = INT_MIN;
        int x = CENTRED;
        int y = CENTRED;
        bool visible = true;
        bool full_screen = false;
    };
    Window(std::wstring_view title, int width, int height, const Placement& placement);

    // The window that events with this video-system window id belong to.
    static Window* from_id(uint32_t id);
    uint32_t id() const;
    // Which window of the process this is, counting from 1: unlike the id,
    // never given again once the video system restarts.
    uint64_t serial() const { return serial_; }

    // The framework keeps its application object here.
    void set_user_data(void* data) { user_data_ = data; }
    void* user_data() const { return user_data_; }

    // The window's own procedure, when one was installed, handles each of
    // its messages; a procedure that replaces another keeps that one and
    // calls it.
    using Procedure = intptr_t (*)(const WindowMessage& message);
    void set_procedure(Procedure procedure) { procedure_ = procedure; }
    Procedure procedure() const { return procedure_; }
    // Hands the message to the window's procedure at once (default handling
    // without one) and gives back its answer: how the window system asks a
    // window before it acts.
    intptr_t send(const WindowMessage& message);

    void set_title(std::wstring_view title);
    std::string title() const; // as UTF-8
    // The window's icon from `width` x `height` A8R8G8B8 pixels, rows top
    // first; the window manager shows it in the title bar and task list.
    void set_icon(const uint32_t* pixels, int width, int height);
    // The size of the icon set last; 0 without one.
    int icon_width() const { return icon_width_; }
    void show();
    void hide();
    bool is_visible() const;
    bool is_minimized() const;
    void restore();
    void minimize();
    // Brings the window to the front and asks for the input focus.
    void raise();
    bool has_input_focus() const;
    // The client area's top-left on the desktop, where the display server
    // has it (which is not always where the video system believes it).
    void position(int& x, int& y) const;
    // Whether a window manager places and sizes the window; on a bare X
    // server nothing does, and the window stays as it was made.
    bool managed() const;
    void move_to(int x, int y);
    // Keeps mouse events coming to this window while a button is held outside it.
    void set_mouse_capture(bool capture);
    // Whether the mouse is over this window, and where, in client pixels.
    bool mouse_inside() const;
    void cursor_position(int& x, int& y) const;

    // Where the frames shown in the window land, set by the presenter at
    // every frame. The window's client pixels are the frame's: its mouse
    // messages and cursor position arrive in them, however the frame is
    // scaled into the window. A new placement moves the pointer over the
    // frame, so a pointer over the window arrives again, placed anew.
    void set_frame_placement(const FramePlacement& placement);
    // A point in the window's own pixels as the client pixel shown there;
    // safe from any thread.
    void to_client(int& x, int& y) const;
    // The same by the window's id, for threads that do not own the window:
    // once it is gone the point stays as it is.
    static void to_client(uint32_t id, int& x, int& y);

private:
    SDL_Window* window_ = nullptr;
    uint32_t id_ = 0; // the video system's, kept for threads that may not ask it
    int width_;
    int height_;
    bool close_requested_ = false;
    void* user_data_ = nullptr;
    int icon_width_ = 0;
    uint64_t serial_;
    Procedure procedure_ = nullptr;
    mutable std::mutex placement_mutex_;
    FramePlacement placement_;

    void open(const char* utf8_title, int x, int y, uint32_t flags);
};

// The desktop minus the panels the desktop keeps for itself.
SurfaceRect desktop_work_area();

// Where the mouse pointer is on the desktop, asked on the video system's
// connection; a thread of its own asks through a PointerQuery.
void global_cursor_position(int& x, int& y);

} // namespace platform
