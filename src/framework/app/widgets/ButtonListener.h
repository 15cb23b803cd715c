#pragma once

namespace Vorn {

// Told by a button widget about presses, clicks, holding and hovering.
class ButtonListener
{
public:
    // Forwards to the one-argument form.
    virtual void ButtonPressed(int id, int /*clickCount*/) { ButtonPressed(id); }
    virtual void ButtonPressed(int /*id*/) {}
    // Released over the button.
    virtual void ButtonClicked(int /*id*/) {}
    // Every update while held over the button.
    virtual void ButtonHeldTick(int /*id*/) {}
    virtual void ButtonHoverEnter(int /*id*/) {}
    virtual void ButtonHoverLeave(int /*id*/) {}
    virtual void ButtonHoverMove(int /*id*/, int /*x*/, int /*y*/) {}

protected:
    ~ButtonListener() = default;
};

} // namespace Vorn
