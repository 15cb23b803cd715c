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
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        throw std::runtime_error("the window is not on an X display");
    XSync(info.info.x11.display, False);
    return info.info.x11.window;
}

} // namespace

XServerProbe::XServerProbe() : m_display(XOpenDisplay(nullptr))
{
    if (m_display == nullptr)
        throw std::runtime_error("cannot reach the X server");
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XScreenSaverQueryExtension(m_display, &event_base, &error_base) ||
        !XTestQueryExtension(m_display, &event_base, &error_base, &major, &minor) ||
        !XFixesQueryExtension(m_display, &event_base, &error_base) || !XFixesQueryVersion(m_display, &major, &minor)) {
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server lacks the screen-saver, the test or the fixes extension");
    }
    int opcode = 0;
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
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
    int width = 0, height = 0;
    size(window, width, height);
    Capture shot;
    XImage* image = XGetImage(m_display, settled_handle(window), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.reserve(static_cast<size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

void XServerProbe::origin(SDL_Window* window, int& x, int& y)
{
    ::Window child = 0;
    XTranslateCoordinates(m_display, settled_handle(window), DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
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
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void XServerProbe::type(const std::string& text)
{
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
        const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(key.c_str()));
        if (code == 0)
            throw std::runtime_error("no key for \"" + key + "\"");
        codes.push_back(code);
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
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
    const bool blank = std::all_of(image->pixels, image->pixels + count,
                                   [](unsigned long pixel) { return ((pixel >> 24) & 0xFF) == 0; });
    XFree(image);
    return blank;
}

bool XServerProbe::bell_rang()
{
    XSync(m_display, False);
    bool rang = false;
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (m_keyboard_events != 0 && event.type == m_keyboard_events &&
            reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            rang = true;
    }
    return rang;
}

} // namespace testsupport
