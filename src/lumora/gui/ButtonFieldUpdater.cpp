/*
 * Turns a property's text into a point or colour field of a button, for the two types instantiated
 * at the end.
 */
#include "lumora/gui/ButtonFieldUpdater.h"

#include "lumora/gui/BasicButton.h"

#include "framework/graphics/Color.h"
#include "vantr/Point2.h"
#include "vantr/PropertyValueUpdater.h"

namespace vantr::lumora {

template <class T>
void ButtonFieldUpdater<T>::update(const std::string& value)
{
    // Converted into a local first, so a failed conversion leaves the field untouched.
    T converted{};
    if (!properties::from_property_text(value, converted))
        return;
    m_field = converted;
    m_button.invalidate();
}

template class ButtonFieldUpdater<math::Point2<int>>;
template class ButtonFieldUpdater<Vorn::Color>;

} // namespace vantr::lumora
