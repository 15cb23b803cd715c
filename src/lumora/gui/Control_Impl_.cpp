/*
 * Passes the widget's drawing and mouse calls to its control, turning button and click count into
 * separate left, right, press and double press calls. In the mouse handlers the framework's own
 * handling runs first, so the control is called after it.
 */
#include "lumora/gui/Control_Impl_.h"

#include "lumora/ControlPropertyHolder.h"
#include "lumora/gui/Control.h"

namespace vantr::lumora {

Control_Impl_::Control_Impl_(Control& owner_, const std::string& name_) : owner(&owner_), name(name_)
{
}

Control_Impl_::~Control_Impl_() = default;

void Control_Impl_::Draw(Vorn::Graphics& g)
{
    owner->draw(&g);
}

void Control_Impl_::MouseEnter()
{
    Widget::MouseEnter();
    owner->on_mouse_enter();
}

void Control_Impl_::MouseLeave()
{
    Widget::MouseLeave();
    owner->on_mouse_leave();
}

void Control_Impl_::MouseMove(int x, int y)
{
    Widget::MouseMove(x, y);
    owner->on_mouse_move(x, y);
}

void Control_Impl_::MouseDown(int x, int y, int button, int clickCount)
{
    Widget::MouseDown(x, y, button, clickCount);
    // Only counts 1 and 2 of the left and right buttons are forwarded; a right press with count 2
    // becomes on_right_double_press, and other combinations end in the base call.
    if (button == BUTTON_LEFT && clickCount == 1)
        owner->on_left_press(x, y);
    else if (button == BUTTON_LEFT && clickCount == 2)
        owner->on_left_double_press(x, y);
    else if (button == BUTTON_RIGHT && clickCount == 1)
        owner->on_right_press(x, y);
    else if (button == BUTTON_RIGHT && clickCount == 2)
        owner->on_right_double_press(x, y);
}

void Control_Impl_::MouseUp(int x, int y, int button, int clickCount)
{
    Widget::MouseUp(x, y, button, clickCount);
    // Only a release with count 1 is forwarded, so a double press gives the control no second
    // release call.
    if (button == BUTTON_LEFT && clickCount == 1)
        owner->on_left_release(x, y);
    else if (button == BUTTON_RIGHT && clickCount == 1)
        owner->on_right_release(x, y);
}

} // namespace vantr::lumora
