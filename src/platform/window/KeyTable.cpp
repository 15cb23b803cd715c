/*
 * Turns SDL keys into virtual key codes and tells which of them belong to the extended block. The
 * layout's character is tried first, then the key's position by ranges, and last a table searched
 * from the top. Nothing here keeps state.
 */
#include "platform/window/KeyTable.h"

#include <SDL.h>

namespace platform {

namespace {

// One row ties a position to a code. Several positions may share a code, as both Enter keys do,
// but a position should appear once, since the first match wins.
struct ScancodeKey
{
    SDL_Scancode scancode;
    int key;
};

// Keys named by position. Letters and digits are handled before this table.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},
    {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_KP_0, 0x60},
    {SDL_SCANCODE_KP_1, 0x61},
    {SDL_SCANCODE_KP_2, 0x62},
    {SDL_SCANCODE_KP_3, 0x63},
    {SDL_SCANCODE_KP_4, 0x64},
    {SDL_SCANCODE_KP_5, 0x65},
    {SDL_SCANCODE_KP_6, 0x66},
    {SDL_SCANCODE_KP_7, 0x67},
    {SDL_SCANCODE_KP_8, 0x68},
    {SDL_SCANCODE_KP_9, 0x69},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

// Separates keys that share a virtual key code: right Ctrl from left Ctrl, keypad Enter from the
// main one. Right Shift is not in the list.
constexpr SDL_Scancode kExtendedKeys[] = {
    SDL_SCANCODE_INSERT,   SDL_SCANCODE_DELETE, SDL_SCANCODE_HOME,     SDL_SCANCODE_END,  SDL_SCANCODE_PAGEUP,
    SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,    SDL_SCANCODE_UP,   SDL_SCANCODE_DOWN,
    SDL_SCANCODE_RCTRL,    SDL_SCANCODE_RALT,   SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_KP_DIVIDE,
    SDL_SCANCODE_LGUI,     SDL_SCANCODE_RGUI,   SDL_SCANCODE_APPLICATION,
};

} // namespace

// The order of the tests decides: on a French layout the key at position A types 'q' and gives
// 'Q', while on a Russian layout its keycode is no Latin letter and the position gives 'A'.
int virtual_key(int32_t keycode, int scancode)
{
    // Letters and digits follow the layout as long as it puts a Latin letter
    // or digit on the key.
    if (keycode >= 'a' && keycode <= 'z')
        return keycode - 'a' + 'A';
    // Keypad digits have other keycodes in SDL, so they pass by here and get their own codes from
    // the table.
    if (keycode >= '0' && keycode <= '9')
        return keycode;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return scancode - SDL_SCANCODE_A + 'A';
    // SDL numbers the digit row 1 to 9 and then 0, so 0 needs a test of its own.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return scancode - SDL_SCANCODE_1 + '1';
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return scancode - SDL_SCANCODE_F1 + VK_F1;
    // SDL's F13 does not follow directly on F12, hence a second range; F13 gives 0x70 + 12 = 0x7C.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return scancode - SDL_SCANCODE_F13 + VK_F1 + 12;
    for (const ScancodeKey& entry : kScancodeKeys)
        if (entry.scancode == scancode)
            return entry.key;
    return 0;
}

bool is_extended_key(int scancode)
{
    for (SDL_Scancode extended : kExtendedKeys)
        if (extended == scancode)
            return true;
    return false;
}

} // namespace platform
