#pragma once

#include <cstdint>

namespace platform {

class Window;

// A window message as the framework's window procedure and input queue see
// it: the window it is for, the message number and its two parameters, with
// the numbers and the packing of the classic window system.
struct WindowMessage
{
    Window* window = nullptr;
    uint32_t message = 0;
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
};

// Message numbers.
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ENABLE = 0x000A;       // wparam 0: disabled, while a modal box it owns is up
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUERYOPEN = 0x0013;    // may the minimised window be restored? 0: no
constexpr uint32_t WM_ENDSESSION = 0x0016;  // wparam 1: the session ends
constexpr uint32_t WM_SYSCOLORCHANGE = 0x0015;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_DISPLAYCHANGE = 0x007E;
constexpr uint32_t WM_NCMOUSEMOVE = 0x00A0;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
// Sent once the mouse rested for the hover time, and when it left the
// window, while the window asked to track the mouse (one notification each).
constexpr uint32_t WM_MOUSEHOVER = 0x02A1;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
// Numbers handed out by register_window_message lie from here to 0xFFFF.
constexpr uint32_t FIRST_REGISTERED_MESSAGE = 0xC000;

// WM_SYSCOMMAND commands (wparam, low four bits aside): the system asks
// before it starts its screen saver or powers the monitor down.
constexpr uintptr_t SC_SCREENSAVE = 0xF140;
constexpr uintptr_t SC_MONITORPOWER = 0xF170;

// WM_SIZE kinds (wparam).
constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;
constexpr uintptr_t SIZE_MAXIMIZED = 2;

// Mouse-message wparam bits: the buttons and modifiers held.
constexpr uintptr_t MK_LBUTTON = 0x0001;
constexpr uintptr_t MK_RBUTTON = 0x0002;
constexpr uintptr_t MK_SHIFT = 0x0004;
constexpr uintptr_t MK_CONTROL = 0x0008;
constexpr uintptr_t MK_MBUTTON = 0x0010;

// One notch of the mouse wheel.
constexpr int WHEEL_DELTA = 120;

// Key-message lparam bits beside the repeat count in the low 16 bits.
constexpr uint32_t KEY_EXTENDED_BIT = 1u << 24;
constexpr uint32_t KEY_ALT_CONTEXT_BIT = 1u << 29;
constexpr uint32_t KEY_PREVIOUS_STATE_BIT = 1u << 30;
constexpr uint32_t KEY_TRANSITION_BIT = 1u << 31;

// Two 16-bit halves in one parameter, as the classic packing puts them
// (zero-extended, so a negative coordinate keeps only its 16 bits).
constexpr intptr_t make_lparam(int low, int high)
{
    return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                                 (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
constexpr uintptr_t make_wparam(int low, int high) { return static_cast<uintptr_t>(make_lparam(low, high)); }

// The halves back as signed numbers (coordinates, wheel delta).
constexpr int low_word_signed(intptr_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }
constexpr int high_word_signed(intptr_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>((value >> 16) & 0xFFFF));
}

} // namespace platform
