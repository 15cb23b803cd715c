#pragma once

#include "screens/ScreenSystem.h"

#include <cstdint>
#include <memory>

namespace Vorn {
class WidgetManager;
}

namespace vantr::lumora {

class Control;
class Input;
class ResourceManager;

namespace events {
class Event;
}

// The adapter's screen stack: attaches each pushed screen's widgets to the
// framework's widget manager and detaches them when it is popped, so the
// manager holds the whole stack, later screens in front. It turns window
// messages into input events for the controls of every attached screen,
// keeps the keyboard and cursor state, and shows controls' tooltips when
// the mouse rests.
class ScreenSystem : public screens::ScreenSystem
{
public:
    // Neither is owned.
    ScreenSystem(Vorn::WidgetManager* widget_manager, ResourceManager* resource_manager);
    ~ScreenSystem() override;

    Vorn::WidgetManager* widget_manager() const;
    ResourceManager* resource_manager() const;
    Input& input() const;
    // Modal screens on the stack whose widgets are attached.
    int modal_count() const;

    // The framework's selected cursor.
    int cursor() const;
    void set_cursor(int cursor);
    // With false remembers the cursor and shows the busy one; with true
    // brings the remembered one back.
    void set_busy_cursor(bool restore);
    void switch_screen_mode(bool windowed, bool acceleration_3d);
    void enable_custom_cursors(bool enabled);
    bool is_3d_supported() const;

    // One window message. Dropped whole while stack changes are queued,
    // except that key states and the cursor position are still kept.
    void handle_message(uint32_t message, uintptr_t wparam, intptr_t lparam);
    // Offers the event to the visible, enabled controls that take part in
    // it: children before parents, front-most first; every one gets it and
    // the first that handles it is recorded in the event.
    void dispatch(events::Event& event);

protected:
    void on_screen_pushed(screens::Screen* screen) override;
    void on_modal_screen_pushed(screens::Screen* screen) override;
    void on_screen_popped() override;
    void on_calculating() override {}

private:
    struct Impl_;
    std::unique_ptr<Impl_> m_impl;

    void attach(screens::Screen* screen, bool modal);
    void check_tooltip(int x, int y);
    void hover(int x, int y);
    void forget_tooltip();
    void place_tooltip(Control& tooltip, int x, int y);
};

} // namespace vantr::lumora
