#pragma once

#include <memory>

namespace Vorn {
class Widget;
}

namespace vantr::lumora {

class LumoraVisualHoldersEventListener;
class RectanglePropertyHolderBase;

// The developer overlay for placing things by hand. Every rectangle
// property holder registers here while a manager is published; switched
// on, a transparent widget over the whole window outlines the holder under
// the mouse, drags it with the left button, moves the holders selected in
// the property window with the arrow keys, undoes (Ctrl+Z) and redoes
// (Ctrl+Shift+Z) the moves, cycles through stacked holders with the wheel
// and opens the property window on a holder with the right button. Moves
// write the holders' "position" properties, so what they place follows.
class LumoraVisualHoldersManager
{
public:
    LumoraVisualHoldersManager();
    // Switched off first.
    ~LumoraVisualHoldersManager();
    LumoraVisualHoldersManager(const LumoraVisualHoldersManager&) = delete;
    LumoraVisualHoldersManager& operator=(const LumoraVisualHoldersManager&) = delete;

    // A holder registered again becomes the topmost.
    void add_holder(RectanglePropertyHolderBase* holder);
    // Also drops it from the move history and its listeners.
    void remove_holder(RectanglePropertyHolderBase* holder);
    void add_listener(RectanglePropertyHolderBase* holder, std::shared_ptr<LumoraVisualHoldersEventListener> listener);

    // Covers the application's window and takes the focus and the cursor;
    // switching off gives them back and forgets the move history.
    void activate();
    void deactivate();
    bool is_active() const;

    // The overlay widget, for the application's widget manager.
    Vorn::Widget& widget();

    // The manager holders register with; null when none is published.
    static LumoraVisualHoldersManager* published() noexcept;
    static void publish(LumoraVisualHoldersManager* manager) noexcept;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Whether the published manager's overlay is switched on: the screens then
// get no window input.
bool overlay_active();

} // namespace vantr::lumora
