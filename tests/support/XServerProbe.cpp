/*
 * Watches and drives the X server over a connection of its own, so that tests see what the server
 * holds and not what the video system believes. An SDL window is first turned into its X handle,
 * with SDL's requests synced; queries by window id run while X errors are ignored. Faked input is
 * synced before a call returns, and bell events wait in the connection's queue until bell_rang()
 * drains it.
 */
#include "support/XServerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/scrnsaver.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {

namespace {

// The window's X handle, once the requests the video system made on its
// own connection are all carried out.
::Window settled_handle(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version to learn the struct's layout, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        throw std::runtime_error("the window is not on an X display");
    // Requests on two connections have no order between them: without this the probe could still
    // see the window's old size or place.
    XSync(info.info.x11.display, False);
    return info.info.x11.window;
}

// Windows of other programs may go while they are looked at (a video
// system may make a window anew as it sets it up): what is asked of one
// that is gone answers nothing, and the error is let go.
int ignore_error(Display*, XErrorEvent*)
{
    // Xlib ignores the value. What matters is that the handler returns, as the default one ends
    // the program.
    return 0;
}

// The handler belongs to the whole process and not to one display, so errors on SDL's connection
// are swallowed too while this lives. Keep its scope short.
class ErrorsLetGo
{
public:
    explicit ErrorsLetGo(Display* display) : m_display(display)
    {
        // Errors arrive late. Those of earlier requests are brought in first, so that they still
        // reach the previous handler.
        XSync(m_display, False);
        m_previous = XSetErrorHandler(ignore_error);
    }
    ~ErrorsLetGo()
    {
        // Likewise, errors of requests made in the scope must arrive before the old handler is
        // back.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorsLetGo(const ErrorsLetGo&) = delete;
    ErrorsLetGo& operator=(const ErrorsLetGo&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous;
};

} // namespace

XServerProbe::XServerProbe() : m_display(XOpenDisplay(nullptr))
{
    if (m_display == nullptr)
        throw std::runtime_error("cannot reach the X server");
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XScreenSaverQueryExtension(m_display, &event_base, &error_base) ||
        !XTestQueryExtension(m_display, &event_base, &error_base, &major, &minor) ||
        !XFixesQueryExtension(m_display, &event_base, &error_base) || !XFixesQueryVersion(m_display, &major, &minor)) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server lacks the screen-saver, the test or the fixes extension");
    }
    int opcode = 0;
    // The calls above left other numbers in these two; Xkb expects the client's own version in
    // them.
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    // Unlike the extensions above, this one may be missing: no bell events are then selected, and
    // nothing is thrown.
    if (XkbQueryExtension(m_display, &opcode, &m_keyboard_events, &error_base, &major, &minor))
        XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
}

XServerProbe::~XServerProbe() { XCloseDisplay(m_display); }

void XServerProbe::set_screen_saver_timeout(int seconds)
{
    XSetScreenSaver(m_display, seconds, 0, DefaultBlanking, DefaultExposures);
    XSync(m_display, False);
}

bool XServerProbe::screen_saver_on()
{
    XScreenSaverInfo info{};
    return XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), &info) != 0 && info.state == ScreenSaverOn;
}

unsigned long XServerProbe::idle_ms()
{
    XScreenSaverInfo info{};
    XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), &info);
    return info.idle;
}

XServerProbe::Capture XServerProbe::capture(SDL_Window* window)
{
    return capture(settled_handle(window));
}

XServerProbe::Capture XServerProbe::capture(WindowId window)
{
    const ErrorsLetGo tolerant(m_display);
    XWindowAttributes attributes{};
    Capture shot;
    if (XGetWindowAttributes(m_display, window, &attributes) == 0)
        return shot;
    // A window that is not viewable makes this fail with an X error, which the guard ignores; the
    // null image then gives an empty capture.
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.reserve(static_cast<size_t>(shot.width) * shot.height);
    // Row by row from the top, so (x, y) lies at y * width + x. The mask drops the byte above the
    // colour: 0xFF102030 becomes 0x102030.
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

void XServerProbe::origin(SDL_Window* window, int& x, int& y)
{
    origin(settled_handle(window), x, y);
}

void XServerProbe::origin(WindowId window, int& x, int& y)
{
    const ErrorsLetGo tolerant(m_display);
    ::Window child = 0;
    // The window's own (0, 0) in root coordinates, so a window manager's frame is not counted.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
}

XServerProbe::WindowId XServerProbe::shown_window(const std::string& title)
{
    const ErrorsLetGo tolerant(m_display);
    return shown_window_below(DefaultRootWindow(m_display), title);
}

XServerProbe::WindowId XServerProbe::shown_window_below(WindowId top, const std::string& title)
{
    // A window manager puts the programs' windows into frames of its own: a
    // level below the screen's top-level windows.
    std::vector<::Window> level{top};
    // Looks at children, grandchildren and great-grandchildren of `top`, a whole level at a time,
    // so a match nearer the top wins.
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<::Window> below;
        for (::Window parent : level) {
            ::Window root = 0, up = 0;
            ::Window* children = nullptr;
            unsigned count = 0;
            // A window that went since its level was listed is passed over.
            if (XQueryTree(m_display, parent, &root, &up, &children, &count) == 0)
                continue;
            below.insert(below.end(), children, children + count);
            if (children != nullptr)
                XFree(children);
        }
        for (::Window window : below) {
            char* name = nullptr;
            XWindowAttributes attributes{};
            const bool named = XFetchName(m_display, window, &name) != 0 && name != nullptr && title == name;
            if (name != nullptr)
                XFree(name);
            // Viewable means mapped with all its ancestors mapped; a hidden window of the same
            // title does not end the search.
            if (named && XGetWindowAttributes(m_display, window, &attributes) != 0 &&
                attributes.map_state == IsViewable)
                return window;
        }
        level = std::move(below);
    }
    // X gives no window the id 0, so it can stand for "not found".
    return 0;
}

void XServerProbe::size(SDL_Window* window, int& width, int& height)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, settled_handle(window), &attributes);
    width = attributes.width;
    height = attributes.height;
}

void XServerProbe::move_pointer(int x, int y)
{
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSync(m_display, False);
}

void XServerProbe::click(int x, int y)
{
    move_pointer(x, y);
    // The last argument is a delay in milliseconds, and CurrentTime is 0: press and release follow
    // at once.
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void XServerProbe::type(const std::string& text)
{
    // Each character must be its own keysym name, as "a" and "7" are. A space is not: its key is
    // press("space").
    for (char letter : text)
        press(std::string(1, letter));
}

void XServerProbe::press(const std::string& key)
{
    press_together({key});
}

void XServerProbe::press_together(const std::vector<std::string>& keys)
{
    std::vector<KeyCode> codes;
    for (const std::string& key : keys) {
        // All keys are looked up before the first goes down, so an unknown name throws without
        // leaving a key held.
        const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(key.c_str()));
        if (code == 0)
            throw std::runtime_error("no key for \"" + key + "\"");
        codes.push_back(code);
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    // Released in reverse: for Control_L and c, c comes up first, while Control_L is still down.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    XSync(m_display, False);
}

bool XServerProbe::pointer_blank()
{
    XFixesCursorImage* image = XFixesGetCursorImage(m_display);
    if (image == nullptr)
        return false;
    const size_t count = static_cast<size_t>(image->width) * image->height;
    // The top byte of a pixel is its alpha: 0x00FFFFFF counts as blank, 0x01000000 does not.
    const bool blank = std::all_of(image->pixels, image->pixels + count,
                                   [](unsigned long pixel) { return ((pixel >> 24) & 0xFF) == 0; });
    XFree(image);
    return blank;
}

bool XServerProbe::bell_rang()
{
    XSync(m_display, False);
    bool rang = false;
    // Empties the queue, so the next call reports only bells that ring after this one.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Xkb events share one event type, so the bell is told apart by xkb_type.
        if (m_keyboard_events != 0 && event.type == m_keyboard_events &&
            reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            rang = true;
    }
    return rang;
}

} // namespace testsupport
