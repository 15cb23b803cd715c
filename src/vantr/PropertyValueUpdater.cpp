#include "vantr/PropertyValueUpdater.h"

#include <locale>
#include <sstream>

namespace vantr::properties {

std::vector<int> read_property_ints(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::vector<int> numbers;
    int number = 0;
    char separator = 0;
    while (in >> number)
    {
        numbers.push_back(number);
        in >> separator;
    }
    return numbers;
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

} // namespace vantr::properties
