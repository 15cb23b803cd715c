/*
 * Turns property text into numbers and builds points and dimensions from them. Those conversions
 * share one template reader and demand exactly two numbers, leaving the output untouched when they
 * return false.
 */
#include "vantr/PropertyValueUpdater.h"

#include <locale>
#include <sstream>

namespace vantr::properties {

namespace {

template <class T>
std::vector<T> read_property_numbers(const std::string& text)
{
    std::istringstream in(text);
    // The classic locale keeps the decimal point a dot and allows no digit grouping, whatever the
    // global locale is.
    in.imbue(std::locale::classic());
    std::vector<T> numbers;
    T number{};
    char separator = 0;
    // For "10;20" the separator read after 20 fails at the end of the text, which also ends the
    // loop with both numbers kept.
    while (in >> number)
    {
        numbers.push_back(number);
        in >> separator;
    }
    return numbers;
}

} // namespace

std::vector<int> read_property_ints(const std::string& text)
{
    return read_property_numbers<int>(text);
}

bool from_property_text(const std::string& text, std::string& out)
{
    out = text;
    return true;
}

bool from_property_text(const std::string& text, math::Point2<int>& out)
{
    const std::vector<int> numbers = read_property_ints(text);
    if (numbers.size() != 2)
        return false;
    out = {numbers[0], numbers[1]};
    return true;
}

bool from_property_text(const std::string& text, math::Dimensions2<int>& out)
{
    const std::vector<int> numbers = read_property_ints(text);
    if (numbers.size() != 2)
        return false;
    out = {numbers[0], numbers[1]};
    return true;
}

bool from_property_text(const std::string& text, math::Point2<float>& out)
{
    const std::vector<float> numbers = read_property_numbers<float>(text);
    if (numbers.size() != 2)
        return false;
    out = {numbers[0], numbers[1]};
    return true;
}

} // namespace vantr::properties
