/*
 * Ties a control's rectangle to two properties. Every constructor ends in the last one, which
 * builds the base on the set and manager, binds the control and calls follow. follow reads both
 * properties and hands over updaters that write a new value into the control.
 */
#include "lumora/PropertyControlHolder.h"

#include "lumora/PropertyManagerRegistry.h"
#include "lumora/PropertyTexts.h"
#include "lumora/gui/Control.h"

#include "vantr/PropertyValueUpdater.h"

namespace vantr::lumora {

namespace {

// The std::string result matters to the delegating constructors: a bare const char* converts to
// bool in preference to std::string and would select the overloads with the `common` flag.
std::string id_of(bool common)
{
    return common ? kCommonPropertyManagerId : kLangPropertyManagerId;
}

} // namespace

PropertyControlHolder::PropertyControlHolder(Control& control, const std::string& set_name, bool common)
    : PropertyControlHolder(control, set_name, control.position(), control.dimensions(), id_of(common))
{
}

PropertyControlHolder::PropertyControlHolder(Control& control, const std::string& set_name,
                                             const math::Point2<int>& position, const math::Dimensions2<int>& size,
                                             bool common)
    : PropertyControlHolder(control, set_name, position, size, id_of(common))
{
}

PropertyControlHolder::PropertyControlHolder(Control& control, const std::string& set_name,
                                             const std::string& manager_id)
    : PropertyControlHolder(control, set_name, control.position(), control.dimensions(), manager_id)
{
}

PropertyControlHolder::PropertyControlHolder(Control& control, const std::string& set_name,
                                             const math::Point2<int>& position, const math::Dimensions2<int>& size,
                                             const std::string& manager_id)
    : RectanglePropertyHolder(set_name, position, size, manager_id), m_control(control)
{
    // Needs both the finished base, through which the properties are read, and the bound
    // m_control.
    follow();
}

void PropertyControlHolder::follow()
{
    using properties::PropertyValueUpdater;
    // The returned point is dropped, as the control is moved only by the updater. The updater
    // captures `this`, so the holder must stay at its address while the updater can be called.
    // When the holder has no set, read_point_property returns before using the updater, and the
    // control keeps its place.
    read_point_property(*this, "position", m_control.position(),
                        std::make_shared<PropertyValueUpdater<math::Point2<int>&>>(
                            [this](const math::Point2<int>& position) { m_control.set_position(position); }));
    read_dimensions_property(*this, "dimensions", m_control.dimensions(),
                             std::make_shared<PropertyValueUpdater<math::Dimensions2<int>&>>(
                                 [this](const math::Dimensions2<int>& size) { m_control.set_dimensions(size); }));
}

math::Point2<int> PropertyControlHolder::absolute_position()
{
    return m_control.absolute_position();
}

bool PropertyControlHolder::is_editable()
{
    return m_control.is_visible() && m_control.is_on_top_screen();
}

} // namespace vantr::lumora
