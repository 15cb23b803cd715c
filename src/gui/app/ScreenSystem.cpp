/*
 * Drives the current session controller and the mouse pointer from the game tick. A controller
 * handed to set_pending_controller is stored at once but started by the next on_calculating, which
 * then ticks it and brings the cursor set up to date. The last step of the tick picks between the
 * system pointer and the game's own, by the cursor set's state and the pointer's place over the
 * window. All state sits in Impl_, so these methods work only between its making in the
 * constructor and its release in the destructor.
 */
#include "gui/app/ScreenSystem.h"

#include "framework/app/widgets/WidgetManager.h"
#include "gui/app/ControllerRegistry.h"
#include "gui/app/CursorManager.h"
#include "gui/app/SessionControllerBase.h"
#include "platform/window/CursorDisplay.h"
#include "platform/window/Window.h"
#include "vantr/LogChannel.h"
#include "vantr/ProfileScope.h"
#include "lumora/App.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/Input.h"

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Quenix.ScreenSystem", LogChannel::kInfo, 0);

} // namespace

struct ScreenSystem::Impl_
{
    vantr::lumora::App* app;
    ControllerRegistry registry;
    std::shared_ptr<SessionControllerBase> controller;
    bool pending = false;
    bool ready = false;
    bool inactive = false;
    CursorManager cursor_manager;
    bool os_cursor_shown = true;
    // The set is first switched on when every resource is loaded; from
    // then on it follows the user's choice.
    bool cursors_started = false;

    // The owner's m_impl is still null while this runs, so the registry may keep the owner pointer
    // here but not call methods that read m_impl.
    Impl_(ScreenSystem* owner, core::Profiles* profiles, vantr::lumora::App* application)
        : app(application), registry(owner, profiles)
    {
    }
};

ScreenSystem::ScreenSystem(Vorn::WidgetManager* widget_manager, vantr::lumora::ResourceManager* resource_manager,
                           core::Profiles* profiles, vantr::lumora::App* app)
    : vantr::lumora::ScreenSystem(widget_manager, resource_manager),
      m_impl(std::make_unique<Impl_>(this, profiles, app))
{
    // Comes after m_impl is set, as both the registry and the pending flag live in it.
    set_pending_controller(m_impl->registry.get_single());
}

ScreenSystem::~ScreenSystem()
{
    // The controller's hold on pushed screens goes first, while session_controller() still returns
    // the controller to a screen being destroyed. After the reset below it returns null.
    if (m_impl->controller)
        m_impl->controller->clear_live_screens();
    m_impl->controller.reset();
    m_impl.reset();
}

void ScreenSystem::set_pending_controller(const std::shared_ptr<SessionControllerBase>& controller)
{
    // The old controller is let go before the new one is stored, so the argument must not be the
    // reference that session_controller() returns: the reset would empty it too.
    m_impl->controller.reset();
    m_impl->controller = controller;
    m_impl->pending = true;
}

const std::shared_ptr<SessionControllerBase>& ScreenSystem::session_controller() const { return m_impl->controller; }

CursorManager& ScreenSystem::cursor_manager() const { return m_impl->cursor_manager; }

ControllerRegistry& ScreenSystem::registry() const { return m_impl->registry; }

std::uint64_t ScreenSystem::tick_ms() const { return m_impl->app ? m_impl->app->tick_ms() : 0; }

bool ScreenSystem::ready() const { return m_impl->ready; }

bool ScreenSystem::app_active() const { return !m_impl->inactive; }

void ScreenSystem::set_inactive(bool inactive) { m_impl->inactive = inactive; }

math::Point2<int> ScreenSystem::mouse_position() const { return input().position(); }

bool ScreenSystem::is_key_down(int virtual_key) const
{
    return widget_manager() && widget_manager()->IsKeyDown(virtual_key);
}

void ScreenSystem::on_calculating()
{
    const ProfileScope scope("game::ScreenSystem::on_calculating()");
    vantr::lumora::ScreenSystem::on_calculating();
    if (m_impl->pending) {
        // Flags first: a controller that swaps itself out on start stays pending.
        m_impl->pending = false;
        m_impl->ready = true;
        if (m_impl->controller)
            m_impl->controller->on_started();
    }
    // The controller takes microseconds: a tick_ms() of 16 is passed as 16000.
    if (m_impl->controller)
        m_impl->controller->on_calculating(tick_ms() * 1000);
    CursorManager& cursors = m_impl->cursor_manager;
    cursors.set_position(mouse_position());
    // This flag stays set once the cursors have been seen enabled. If the user then turns them
    // off, enabled() is false but the setting is still read on each tick, so turning them on again
    // takes effect.
    m_impl->cursors_started = m_impl->cursors_started || cursors.enabled();
    if (m_impl->cursors_started)
        cursors.set_enabled(vantr::lumora::user_config().get_bool("screen/@custom_cursors", false));
    update_os_cursor();
}

void ScreenSystem::update_os_cursor()
{
    if (!m_impl->cursor_manager.enabled()) {
        show_os_cursor(true);
        return;
    }
    const platform::Window* window = m_impl->app ? m_impl->app->mMainWindow.get() : nullptr;
    // Without a window there is no area to test against, and the pointer stays as it was last set.
    if (!window)
        return;
    int x = 0;
    int y = 0;
    platform::global_cursor_position(x, y);
    int left = 0;
    int top = 0;
    window->position(left, top);
    // Screen coordinates become window ones: a pointer at (500, 300) with the window at (100, 50)
    // gives (400, 250), which is inside an 800 by 600 client area, so the system pointer is
    // hidden.
    x -= left;
    y -= top;
    int width = 0;
    int height = 0;
    window->client_size(width, height);
    const bool inside = x >= 0 && y >= 0 && x <= width && y <= height;
    show_os_cursor(!inside);
}

void ScreenSystem::show_os_cursor(bool shown)
{
    // The platform is called on a change only. The remembered state starts as shown, so it stays
    // true to the screen only while the pointer is switched through here.
    if (shown == m_impl->os_cursor_shown)
        return;
    platform::CursorDisplay::show(shown);
    m_impl->os_cursor_shown = shown;
}

} // namespace vantr::game::gui
