#pragma once

namespace Vorn {

// What the widget toolkit asks of the application object; the application
// object implements it and hands itself to its widget manager.
class WidgetAppHooks
{
public:
    // Cursor numbers.
    static constexpr int CURSOR_POINTER = 0;
    static constexpr int CURSOR_HAND = 1;

    // Shows the cursor with this number (a widget with the hand-cursor field
    // asks for the hand while the mouse is over it).
    virtual void SelectCursor(int cursorNumber) = 0;
    // Whether drawing goes through the 3D device: the draw pass picks linear
    // blending then, and fast stretching otherwise.
    virtual bool Is3DAccelerated() = 0;

protected:
    ~WidgetAppHooks() = default;
};

} // namespace Vorn
