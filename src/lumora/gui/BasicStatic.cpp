/*
 * Lets a control pass the mouse through by changing the flags its widget hands down the tree.
 */
#include "lumora/gui/BasicStatic.h"

#include "lumora/gui/Control_Impl_.h"

#include "framework/app/widgets/WidgetFlags.h"

namespace vantr::lumora {

BasicStatic::BasicStatic() = default;

BasicStatic::BasicStatic(const std::string& name) : Control(name) {}

BasicStatic::BasicStatic(Control& parent, const std::string& name) : Control(parent, name) {}

BasicStatic::~BasicStatic() = default;

void BasicStatic::set_mouse_transparent(bool on)
{
    // The whole modifier is replaced, so a flag change set on this widget earlier does not survive
    // the call.
    widget().mWidgetFlagsMod = on ? Vorn::FlagChange(0, Vorn::WidgetFlags::Mouse)
                                  : Vorn::FlagChange(Vorn::WidgetFlags::Mouse, 0);
}

} // namespace vantr::lumora
