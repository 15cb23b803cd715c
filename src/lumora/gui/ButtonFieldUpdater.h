#pragma once

#include "vantr/PropertyValueUpdaterBase.h"

#include <string>

namespace vantr::lumora {

class BasicButton;

// Writes the property's text, converted, into a field of a button (T is a
// point or a colour) and has the button drawn again; a text that gives no
// value changes nothing.
template <class T>
class ButtonFieldUpdater : public properties::PropertyValueUpdaterBase
{
public:
    ButtonFieldUpdater(T& field, BasicButton& button) : m_field(field), m_button(button) {}

    void update(const std::string& value) override;

private:
    T& m_field;
    BasicButton& m_button;
};

} // namespace vantr::lumora
