#pragma once

#include "lumora/RectanglePropertyHolderBase.h"

namespace vantr::lumora {

class Control;

// The holder a control laid out from the skin keeps, on the set of its skin
// path in the language manager, so that the developer tools can show, move
// and resize it. The position is the property; the size is the control's.
class ControlPropertyHolder : public RectanglePropertyHolderBase
{
public:
    // The control outlives its holder.
    ControlPropertyHolder(Control& control, const std::string& skin_path);

    math::Point2<int> position() override;
    math::Dimensions2<int> dimensions() override;
    void set_position(const math::Point2<int>& position) override;
    void set_dimensions(const math::Dimensions2<int>& size) override;
    math::Point2<int> absolute_position() override;
    // Only a control that asks for it, shown on the top screen.
    bool is_editable() override;

private:
    Control& m_control;
};

} // namespace vantr::lumora
