#pragma once

#include <memory>

namespace vantr::screens {

class Screen;

// The stack of screens, bottom first. Requests are queued and carried out at
// the start of the next `calculate` (once per game tick), so a screen never
// sees the stack change under it while it runs; requests that screens make
// while the queue is carried out are carried out in the same run. Then every
// enabled screen gets on_calculate, bottom to top.
//
// A normal push disables the screens below it; a modal push leaves them
// enabled (they keep running and drawing behind the modal screen). Only the
// top screen is active. Screens are not owned.
class ScreenSystem
{
public:
    // Request kinds, as queued.
    enum RequestKind : int
    {
        kPush = 0,
        kModalPush = 1,
        kReserved = 2, // never queued; carrying it out fails with "NOT IMPLEMENTED"
        kPop = 3,
        kPopTo = 4,
        kPopAll = 5,
    };

    ScreenSystem();
    ScreenSystem(const ScreenSystem&) = delete;
    ScreenSystem& operator=(const ScreenSystem&) = delete;
    virtual ~ScreenSystem();

    void push_screen(Screen* screen);
    void push_modal_screen(Screen* screen);
    void pop_screen();
    // Pops until `screen` is on top; nothing when it is not on the stack.
    void pop_to_screen(Screen* screen);
    // Pops every screen.
    void pop_all_screens();

    // The top entry; null when the stack is empty or its top screen is gone.
    Screen* top_screen() const;
    // Entries of destroyed screens count until a pop removes them.
    bool empty() const;
    bool no_pending_changes() const;
    bool is_pending() const;

    // Carries out the queued requests, then runs the enabled screens.
    void calculate();

protected:
    virtual void on_push_requested(Screen*) {}
    virtual void on_modal_push_requested(Screen*) {}
    virtual void on_pop_requested() {}
    // The screen is on the stack and not yet activated.
    virtual void on_screen_pushed(Screen*) {}
    virtual void on_modal_screen_pushed(Screen*) {}
    // The screen being popped is still the top entry.
    virtual void on_screen_popped() {}
    // After the requests, before the screens run.
    virtual void on_calculating() {}
    virtual void reserved_hook() {}

private:
    friend class Screen;
    struct Request;
    struct State;
    std::unique_ptr<State> m_state;

    void queue(int kind, Screen* screen);
    void carry_out(const Request& request);
    void push(Screen* screen, bool modal);
    void pop();
    // The destroyed screen's entry becomes null; a pop is asked for when it
    // was the enabled top and none is queued.
    void screen_destroyed(Screen* screen);
};

} // namespace vantr::screens
