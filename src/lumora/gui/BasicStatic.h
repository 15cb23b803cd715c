#pragma once

#include "lumora/gui/Control.h"

namespace vantr::lumora {

// A control that shows something and takes no part in the screens' input;
// it can also let the mouse through to whatever lies behind it.
class BasicStatic : public Control
{
public:
    BasicStatic();
    explicit BasicStatic(const std::string& name);
    BasicStatic(Control& parent, const std::string& name);
    ~BasicStatic() override;

    // On: neither the control nor anything inside it takes the mouse. Off:
    // they take it even where an ancestor let it through.
    void set_mouse_transparent(bool on);
};

} // namespace vantr::lumora
