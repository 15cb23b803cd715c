#pragma once

#include "lumora/RectanglePropertyHolder.h"

namespace vantr::lumora {

class Control;

// A rectangle kept in properties that a control follows: a change of
// "position" or "dimensions" moves or resizes the control at once, and the
// control takes the stored place and size on construction.
class PropertyControlHolder : public RectanglePropertyHolder
{
public:
    // The control outlives its holder. Without a rectangle the control's
    // current one is the default.
    PropertyControlHolder(Control& control, const std::string& set_name, bool common);
    PropertyControlHolder(Control& control, const std::string& set_name, const math::Point2<int>& position,
                          const math::Dimensions2<int>& size, bool common);
    PropertyControlHolder(Control& control, const std::string& set_name, const std::string& manager_id);
    PropertyControlHolder(Control& control, const std::string& set_name, const math::Point2<int>& position,
                          const math::Dimensions2<int>& size, const std::string& manager_id);

    math::Point2<int> absolute_position() override;
    bool is_editable() override;

private:
    void follow();

    Control& m_control;
};

} // namespace vantr::lumora
