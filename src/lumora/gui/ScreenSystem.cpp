/*
 * Turns window messages into event objects and offers them to the controls in the widget manager.
 * handle_message keeps the shared Input up to date and builds the events; dispatch first collects
 * the controls that activate for an event, then lets them handle it in that order. attach and
 * on_screen_popped add and remove a screen's root widget and count the modal screens. While
 * changes to the screen stack are pending, no event is dispatched. Hover messages separately
 * choose and place a tooltip, which goes away once the pointer leaves it.
 */
#include "lumora/gui/ScreenSystem.h"

#include "framework/app/VornAppBase.h"
#include "framework/app/widgets/WidgetManager.h"
#include "platform/system/CodePage.h"
#include "platform/window/WindowMessage.h"
#include "lumora/gui/VitalityRef.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/CharEvent.h"
#include "lumora/gui/ContextOpenEvent.h"
#include "lumora/gui/ContextPressEvent.h"
#include "lumora/gui/ContextReleaseEvent.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/Input.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/KeyReleaseEvent.h"
#include "lumora/gui/MiddlePressEvent.h"
#include "lumora/gui/MiddleReleaseEvent.h"
#include "lumora/gui/OpenEvent_.h"
#include "lumora/gui/PositionEvent.h"
#include "lumora/gui/ScreenControl.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/SelectReleaseEvent.h"
#include "lumora/gui/Tooltip.h"
#include "lumora/gui/WheelEvent.h"

#include <deque>
#include <utility>

namespace vantr::lumora {

namespace {

constexpr int kBusyCursor = 11;
constexpr uint32_t kKeyRepeatBit = 1u << 30;

// Front-most first: the reverse of the framework's z-order list.
template <class Visit>
void for_each_control_front_first(Vorn::WidgetContainer& container, Visit visit)
{
    // Widgets that are not a Control_Impl_ are passed over; a visitor returns true to end the walk
    // early.
    for (auto it = container.mWidgets.rbegin(); it != container.mWidgets.rend(); ++it) {
        if (auto* impl = dynamic_cast<Control_Impl_*>(*it)) {
            if (visit(*impl->owner))
                return;
        }
    }
}

// Makes one event and offers it.
template <class Event, class... Arguments>
void offer(ScreenSystem& system, Arguments&&... arguments)
{
    // The event lives only until dispatch returns, so a handler must not keep its address.
    Event event(std::forward<Arguments>(arguments)...);
    system.dispatch(event);
}

} // namespace

struct ScreenSystem::Impl_
{
    Vorn::WidgetManager* widget_manager;
    ResourceManager* resource_manager;
    Input input;
    std::deque<VitalityRef<Control>> handlers; // only during a dispatch
    events::Event* current_event = nullptr;
    int saved_cursor = 0;
    int modal_count = 0;
    std::shared_ptr<Control> tooltip;

    Impl_(Vorn::WidgetManager* manager, ResourceManager* resources)
        : widget_manager(manager), resource_manager(resources)
    {
    }

    // Children are added before their parent: a panel P with A at the back and B in front gives B,
    // A, P. A hidden or disabled control takes everything inside it out of the event as well.
    void collect(Control& control, events::Event& event)
    {
        if (!control.is_enabled() || !control.is_visible())
            return;
        for_each_control_front_first(control.widget(), [&](Control& child) {
            collect(child, event);
            return false;
        });
        if (control.activate(event))
            handlers.emplace_back(&control);
    }

    // The tooltip of the deepest control under the point, front-most first.
    std::shared_ptr<Control> find_tooltip(Control& control, const math::Point2<int>& point)
    {
        if (!control.is_enabled() || !control.is_visible() || !control.hit_test(point))
            return nullptr;
        std::shared_ptr<Control> found;
        for_each_control_front_first(control.widget(), [&](Control& child) {
            found = find_tooltip(child, point);
            // The first child with a tooltip ends the walk. A child under the point without one
            // lets the siblings behind it be tried, and the parent's own tooltip is the last
            // choice.
            return found != nullptr;
        });
        return found ? found : control.tooltip();
    }
};

ScreenSystem::ScreenSystem(Vorn::WidgetManager* widget_manager, ResourceManager* resource_manager)
    : m_impl(std::make_unique<Impl_>(widget_manager, resource_manager))
{
}

ScreenSystem::~ScreenSystem() = default;

Vorn::WidgetManager* ScreenSystem::widget_manager() const
{
    return m_impl->widget_manager;
}

ResourceManager* ScreenSystem::resource_manager() const
{
    return m_impl->resource_manager;
}

Input& ScreenSystem::input() const
{
    return m_impl->input;
}

int ScreenSystem::modal_count() const
{
    return m_impl->modal_count;
}

int ScreenSystem::cursor() const
{
    return Vorn::gVornAppBase ? Vorn::gVornAppBase->GetSelectedCursor() : 0;
}

void ScreenSystem::set_cursor(int cursor)
{
    if (cursor != this->cursor() && Vorn::gVornAppBase)
        Vorn::gVornAppBase->SelectCursor(cursor);
}

void ScreenSystem::set_busy_cursor(bool restore)
{
    if (!Vorn::gVornAppBase)
        return;
    if (restore) {
        Vorn::gVornAppBase->SelectCursor(m_impl->saved_cursor);
    } else {
        // There is one slot for the saved cursor, so calls do not nest: a second one before the
        // restore would save the busy cursor.
        m_impl->saved_cursor = cursor();
        Vorn::gVornAppBase->SelectCursor(kBusyCursor);
    }
}

// The application object must exist here; the cursor methods above check for it, this one and the
// next two do not.
void ScreenSystem::switch_screen_mode(bool windowed, bool acceleration_3d)
{
    Vorn::gVornAppBase->ChangeScreenMode(windowed, acceleration_3d, false);
}

void ScreenSystem::enable_custom_cursors(bool enabled)
{
    Vorn::gVornAppBase->EnableCustomCursors(enabled);
}

bool ScreenSystem::is_3d_supported() const
{
    return Vorn::gVornAppBase->Is3DSupported();
}

void ScreenSystem::on_screen_pushed(screens::Screen* screen)
{
    attach(screen, false);
}

void ScreenSystem::on_modal_screen_pushed(screens::Screen* screen)
{
    attach(screen, true);
}

void ScreenSystem::attach(screens::Screen* screen, bool modal)
{
    auto* basic = dynamic_cast<BasicScreen*>(screen);
    if (!basic)
        return;
    // The screen prepares before its widget joins the manager, and on_shown runs only when the
    // widget is in and the modal count includes the screen.
    basic->on_attaching();
    m_impl->widget_manager->AddChild(&basic->control().widget());
    if (modal)
        ++m_impl->modal_count;
    basic->on_shown();
    // The controls behind the new screen let go of the pointer now, not at
    // its next move: a button clicked to open the screen would stay lit
    // under it. A move of nothing where the pointer is, claimed by the
    // screen in front, ends their hover.
    offer<PositionEvent>(*this, m_impl->input, math::Point2<int>(0, 0));
}

void ScreenSystem::on_screen_popped()
{
    // The screen being popped must still be the top one when this is called, since it is found
    // through the stack.
    auto* basic = dynamic_cast<BasicScreen*>(top_screen());
    if (!basic)
        return;
    m_impl->widget_manager->RemoveChild(&basic->control().widget());
    basic->on_detached();
    // The count went up by the way the screen was pushed but goes down by its own is_modal, so the
    // two must agree.
    if (basic->is_modal())
        --m_impl->modal_count;
    basic->on_popped();
}

void ScreenSystem::handle_message(uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    using namespace platform;
    // Decoded for every message but used only for moves and hovers; button events see the position
    // of the last move through the input.
    int x = low_word_signed(lparam);
    int y = high_word_signed(lparam);
    m_impl->widget_manager->MapMousePoint(x, y);
    // In a key message this bit tells that the key was already down, so holding a key gives
    // repeated presses marked as such.
    const bool repeat = (static_cast<uint32_t>(lparam) & kKeyRepeatBit) != 0;
    const int key = static_cast<int>(wparam);
    Input& input = m_impl->input;

    if (!no_pending_changes()) {
        // The events are lost with the stack change, but a key released
        // meanwhile must not stay down.
        if (message == WM_MOUSEMOVE)
            input.set_position({x, y});
        else if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
            input.set_key_down(key, true);
        else if (message == WM_KEYUP || message == WM_SYSKEYUP)
            input.set_key_down(key, false);
        return;
    }

    switch (message) {
    case WM_MOUSEMOVE: {
        check_tooltip(x, y);
        // Read before the update, since the event carries new minus old: from (10, 10) to (13, 8)
        // is (3, -2).
        const math::Point2<int> old = input.position();
        input.set_position({x, y});
        offer<PositionEvent>(*this, input, math::Point2<int>(x, y) - old);
        break;
    }
    case WM_NCMOUSEMOVE:
        check_tooltip(x, y);
        break;
    case WM_LBUTTONDOWN:
        offer<SelectPressEvent>(*this, input);
        break;
    case WM_LBUTTONUP:
        offer<SelectReleaseEvent>(*this, input);
        break;
    case WM_LBUTTONDBLCLK:
        // Windows sends this message in place of the second button-down, so the press is offered
        // too and a control that knows only presses misses none. If the press leaves a stack
        // change pending, dispatch drops the second event.
        offer<SelectPressEvent>(*this, input);
        offer<OpenEvent_>(*this, input);
        break;
    case WM_RBUTTONDOWN:
        offer<ContextPressEvent>(*this, input);
        break;
    case WM_RBUTTONUP:
        offer<ContextReleaseEvent>(*this, input);
        break;
    case WM_RBUTTONDBLCLK:
        offer<ContextPressEvent>(*this, input);
        offer<ContextOpenEvent>(*this, input);
        break;
    case WM_MBUTTONDOWN:
        offer<MiddlePressEvent>(*this, input);
        break;
    case WM_MBUTTONUP:
        offer<MiddleReleaseEvent>(*this, input);
        break;
    case WM_MOUSEWHEEL:
        // The wheel's travel is the signed high word of wparam, positive one way and negative the
        // other.
        offer<WheelEvent>(*this, input, high_word_signed(static_cast<intptr_t>(wparam)));
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Offered before the state changes: handlers of a first press still find the key up in the
        // input, and those of a release still find it down.
        offer<KeyPressEvent>(*this, input, key, repeat);
        input.set_key_down(key, true);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        offer<KeyReleaseEvent>(*this, input, key);
        input.set_key_down(key, false);
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        // The window gives a 16-bit character; the adapter's texts are the
        // game's code page, where a Cyrillic letter is not its low byte.
        offer<CharEvent>(*this, input, platform::wide_char_to_ansi(static_cast<wchar_t>(wparam & 0xFFFF)), repeat);
        break;
    case WM_MOUSEHOVER:
        hover(x, y);
        break;
    default:
        break;
    }
}

void ScreenSystem::dispatch(events::Event& event)
{
    // Checked here as well, because attach offers an event without passing through handle_message.
    if (!no_pending_changes())
        return;
    // Clears the shared state on every way out, exceptions included. Dispatches use one queue, so
    // one must not start inside another.
    struct Reset
    {
        Impl_& impl;
        ~Reset()
        {
            impl.current_event = nullptr;
            impl.handlers.clear();
        }
    } reset{*m_impl};
    m_impl->current_event = &event;
    // The list is complete before the first handler runs, so a control that a handler adds does
    // not get this event.
    for_each_control_front_first(*m_impl->widget_manager, [&](Control& control) {
        m_impl->collect(control, event);
        return false;
    });
    // The first control to claim the event is recorded and stays recorded; those after it still
    // get the event and can see that it is taken.
    event.set_handled_by(nullptr);
    auto& handlers = m_impl->handlers;
    while (!handlers.empty()) {
        Control* control = handlers.front().get();
        handlers.pop_front();
        // A handler before it may have destroyed it (a screen closed).
        if (control && control->handle(event) && !event.handled_by())
            event.set_handled_by(control);
    }
}

void ScreenSystem::check_tooltip(int x, int y)
{
    // The test is on the tooltip itself, not on the control it belongs to.
    if (m_impl->tooltip && !m_impl->tooltip->hit_test({x, y}))
        forget_tooltip();
}

void ScreenSystem::forget_tooltip()
{
    m_impl->tooltip.reset();
    m_impl->widget_manager->RemovePopupCommandWidget();
}

void ScreenSystem::hover(int x, int y)
{
    Vorn::WidgetManager& manager = *m_impl->widget_manager;
    if (m_impl->tooltip && !manager.mPopupCommandWidget)
        m_impl->tooltip.reset(); // removed elsewhere
    const math::Point2<int> point(x, y);
    // The pointer is still on the shown tooltip, so it stays where it is and no search is made.
    if (m_impl->tooltip && m_impl->tooltip->hit_test(point))
        return;
    std::shared_ptr<Control> found;
    // Screens behind the front-most one are not looked at.
    for_each_control_front_first(manager, [&](Control& control) {
        found = m_impl->find_tooltip(control, point);
        return found != nullptr || dynamic_cast<ScreenControl*>(&control) != nullptr;
    });
    if (!found) {
        forget_tooltip();
        return;
    }
    m_impl->tooltip = found;
    manager.RemovePopupCommandWidget();
    // The manager gets only the widget's address; the shared pointer stored above keeps the
    // control alive while it is shown.
    manager.AddPopupCommandWidget(&found->widget());
    place_tooltip(*found, x, y);
}

void ScreenSystem::place_tooltip(Control& tooltip, int px, int py)
{
    const math::Dimensions2<int> size = tooltip.dimensions();
    const int window_width = Vorn::gVornAppBase ? Vorn::gVornAppBase->mWidth : m_impl->widget_manager->mWidth;
    // Centred on the pointer, then pushed back into the window. For a tooltip 100 wide in a window
    // 800 wide, a pointer at 30 gives -20 and so 0, and one at 790 gives 740 and so 700.
    int x = px - size.width / 2;
    if (x < 0)
        x = 0;
    if (x + size.width > window_width)
        x = window_width - size.width;
    // The bottom edge ends 2 pixels below the pointer, which therefore lies on the tooltip: height
    // 40 and pointer at 100 give 62 to 102. Near the top edge of the window it is held at 0.
    int y = py - size.height + 2;
    if (y < 0)
        y = 0;
    if (const auto* framed = dynamic_cast<const Tooltip*>(&tooltip))
    {
        // Taken off after the limits were applied, so the final position may lie outside the
        // window by the offset.
        x -= framed->offset().x;
        y -= framed->offset().y;
    }
    tooltip.set_position({x, y});
}

} // namespace vantr::lumora
