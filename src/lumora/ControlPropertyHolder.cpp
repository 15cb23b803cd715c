/*
 * Lets a skin-placed control be read and changed through named properties. The setters only write
 * the property as text and leave the control alone, while size, absolute position and editability
 * are read from the live control.
 */
#include "lumora/ControlPropertyHolder.h"

#include "lumora/PropertyTexts.h"
#include "lumora/gui/Control.h"

namespace vantr::lumora {

ControlPropertyHolder::ControlPropertyHolder(Control& control, const std::string& skin_path)
    : RectanglePropertyHolderBase(skin_path), m_control(control)
{
}

math::Point2<int> ControlPropertyHolder::position()
{
    // The control's own position goes along with the name, beside the property's text.
    return read_point_property(*this, "position", m_control.position());
}

math::Dimensions2<int> ControlPropertyHolder::dimensions()
{
    return m_control.dimensions();
}

void ControlPropertyHolder::set_position(const math::Point2<int>& position)
{
    set_property("position", point_text(position));
}

void ControlPropertyHolder::set_dimensions(const math::Dimensions2<int>& size)
{
    set_property("dimensions", dimensions_text(size));
}

math::Point2<int> ControlPropertyHolder::absolute_position()
{
    return m_control.absolute_position();
}

bool ControlPropertyHolder::is_editable()
{
    return m_control.is_visually_editable() && m_control.is_visible() && m_control.is_on_top_screen();
}

} // namespace vantr::lumora
