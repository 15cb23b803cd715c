#pragma once

#include <cstdint>

namespace platform {

// Virtual key codes (1..254) the framework and the game compare against.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12; // Alt
constexpr int VK_PAUSE = 0x13;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21; // Page Up
constexpr int VK_NEXT = 0x22;  // Page Down
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F4 = 0x73;
constexpr int VK_F10 = 0x79;

// A key of the keyboard as a virtual key code: letters and digits by the
// character the layout puts on them (by position when it puts none of the
// Latin ones there), every other key by position. `keycode` and `scancode`
// are the video system's; 0 for a key without a code.
int virtual_key(int32_t keycode, int scancode);

// Whether the key sits in the extended block (arrows, the navigation block,
// right Ctrl and Alt, keypad Enter and divide), as key messages flag it.
bool is_extended_key(int scancode);

} // namespace platform
