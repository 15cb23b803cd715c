#pragma once

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"
#include "vantr/PropertyValueUpdaterBase.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantr::properties {

// The integers of a settings text, each one followed by a single separator
// character ("10;20"); reading stops at the first text that is no number.
std::vector<int> read_property_ints(const std::string& text);

// Conversions of a property's text; false when the text does not give a value.
bool from_property_text(const std::string& text, std::string& out);
bool from_property_text(const std::string& text, math::Point2<int>& out);
bool from_property_text(const std::string& text, math::Dimensions2<int>& out);
// A float point: exactly two numbers, read as the integers are.
bool from_property_text(const std::string& text, math::Point2<float>& out);

// A colour: three or more numbers give red, green and blue with alpha 255;
// a fourth replaces alpha.
template <class C>
    requires requires(C c) { c.mRed = c.mGreen = c.mBlue = c.mAlpha = 0; }
bool from_property_text(const std::string& text, C& out)
{
    const std::vector<int> numbers = read_property_ints(text);
    if (numbers.size() < 3)
        return false;
    out.mRed = numbers[0];
    out.mGreen = numbers[1];
    out.mBlue = numbers[2];
    out.mAlpha = numbers.size() > 3 ? numbers[3] : 255;
    return true;
}

template <class T>
class PropertyValueUpdater;

// Converts the property's text to T and hands it to the function; a text
// that gives no value calls nothing.
template <class T>
class PropertyValueUpdater<T&> : public PropertyValueUpdaterBase
{
public:
    using Function = std::function<void(const T&)>;

    explicit PropertyValueUpdater(Function function) : m_function(std::move(function)) {}

    void update(const std::string& value) override
    {
        T converted{};
        if (from_property_text(value, converted) && m_function)
            m_function(converted);
    }

private:
    Function m_function;
};

} // namespace vantr::properties
