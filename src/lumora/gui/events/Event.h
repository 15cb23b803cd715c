#pragma once

#include <memory>

namespace vantr::lumora {
class Control;
}

namespace vantr::lumora::events {

// One input event, offered once to the controls of the screens. Controls
// tell events apart by their class. The dispatch records the first control
// that handled the event, so that the controls after it (and the game code
// they call) can see the event was already used.
class Event
{
public:
    Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event();

    Control* handled_by() const;
    void set_handled_by(Control* control);

private:
    struct Context
    {
        Control* handled_by = nullptr;
    };
    std::unique_ptr<Context> m_context;
};

} // namespace vantr::lumora::events
