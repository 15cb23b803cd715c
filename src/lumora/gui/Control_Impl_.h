#pragma once

#include "framework/app/widgets/Widget.h"

#include <memory>
#include <string>

namespace vantr::lumora {

class Control;
class ControlPropertyHolder;

// The framework widget a control draws and takes mouse calls through; it
// forwards them to the control.
struct Control_Impl_ : public Vorn::Widget
{
    Control* owner;
    std::string name; // the skin path, empty without one
    Control* parent = nullptr;
    // Shows and edits the control's rectangle in the developer tools; none
    // without skin path or when several controls share it.
    std::unique_ptr<ControlPropertyHolder> property_holder;
    bool multi_instances = false; // several controls share the skin path

    Control_Impl_(Control& owner, const std::string& name);
    ~Control_Impl_() override;

    void Draw(Vorn::Graphics& g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Vorn::Widget::MouseDown;
    using Vorn::Widget::MouseUp;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
};

} // namespace vantr::lumora
