/*
 * Moves text between the program and the system clipboard, converting the encoding both ways, or
 * keeps it in a locked string while video is not running.
 */
#include "platform/window/Clipboard.h"

#include "platform/system/CodePage.h"

#include <SDL.h>

#include <mutex>

namespace platform {

namespace {

std::mutex& store_lock()
{
    static std::mutex lock;
    return lock;
}

std::string& store()
{
    static std::string text;
    return text;
}

bool system_clipboard_available()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

void set_clipboard_text(std::string_view ansi)
{
    if (system_clipboard_available())
    {
        SDL_SetClipboardText(ansi_to_utf8(ansi).c_str());
        return;
    }
    std::lock_guard<std::mutex> hold(store_lock());
    store().assign(ansi);
}

std::string clipboard_text()
{
    if (system_clipboard_available())
    {
        char* utf8 = SDL_GetClipboardText();
        std::string ansi = utf8 != nullptr ? utf8_to_ansi(utf8) : std::string();
        // SDL allocated this text, so it is freed here, after the conversion has made its own
        // copy.
        SDL_free(utf8);
        return ansi;
    }
    std::lock_guard<std::mutex> hold(store_lock());
    // The copy is made while the lock is still held.
    return store();
}

} // namespace platform
