/*
 * Drives the screen system for the tests: push queues a screen and runs calculate so that the
 * change takes effect, send and move_to feed it window messages, and controls append to a shared
 * log that take hands over and empties.
 */
#include "ScreenTestSupport.h"

#include "platform/window/WindowMessage.h"
#include "lumora/gui/events/Event.h"

namespace screentest {

vantr::lumora::HandlingResult LoggingControl::handle(const vantr::lumora::events::Event& event)
{
    // Logged before the callback runs, so the entry stands whatever the callback then destroys.
    m_log.push_back(m_name + (event.handled_by() ? " (handled)" : ""));
    if (on_handle)
        on_handle();
    return vantr::lumora::HandlingResult(m_handles);
}

ScreenFixture::ScreenFixture()
{
    vantr::lumora::set_screen_size({1024, 768});
    manager.mWidth = 1024;
    manager.mHeight = 768;
}

ScreenFixture::~ScreenFixture() = default;

void ScreenFixture::push(vantr::lumora::BasicScreen& screen, bool modal)
{
    if (modal)
        system.push_modal_screen(&screen);
    else
        system.push_screen(&screen);
    system.calculate();
}

void ScreenFixture::send(uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    system.handle_message(message, wparam, lparam);
}

void ScreenFixture::move_to(int x, int y)
{
    send(platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, y));
}

Log ScreenFixture::take()
{
    Log taken;
    taken.swap(log);
    return taken;
}

} // namespace screentest
