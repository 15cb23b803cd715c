#pragma once

#include "platform/window/WindowMessage.h"

#include <cstdint>
#include <string_view>

namespace platform {

class Window;

// The process's window messages, taken on the main thread. Messages posted
// by the program come first, then the video system's events turned into
// messages for the framework window they belong to (events of other windows
// are dropped), then at most one WM_TIMER per due timer.
//
// The translation keeps the classic window system's shape: coordinates
// packed into lparam, virtual key codes with the repeat and transition bits,
// WM_SYSKEYDOWN/UP while Alt is held without Ctrl (and for F10), a character
// message for each typed UTF-16 unit and for Backspace, Tab, Enter, Escape
// and Ctrl+letter, WM_xBUTTONDBLCLK for every second click of a series, and
// the wheel in steps of WHEEL_DELTA in the high word of wparam. The mouse
// leaving the window's client area is a WM_MOUSELEAVE.
bool peek_message(WindowMessage& message);

// Safe from any thread.
void post_message(const WindowMessage& message);

// WM_TIMER (wparam = id) for the window every `period_ms` milliseconds of
// time_get_time; setting an id again restarts it.
void set_timer(Window& window, uintptr_t id, uint32_t period_ms);
void kill_timer(Window& window, uintptr_t id);

// A message number from FIRST_REGISTERED_MESSAGE up, the same for the same
// name (letter case ignored); 0 once the range is used up.
uint32_t register_window_message(std::string_view name);

// What the window system does with a message the window procedure leaves to
// it: Alt+F4 asks the window to close, and a system command goes ahead
// (answered 1; a procedure refuses one by answering 0); nothing else has an
// effect here.
intptr_t default_window_proc(const WindowMessage& message);

// Drops the messages waiting for a window that closes, and its timers.
void discard_window_messages(const Window& window);

} // namespace platform
