/*
 * Converts points, sizes and colours to and from the "a; b" text kept in properties, and reads
 * such properties from a holder. The *_text functions write numbers separated by "; ", and
 * read_numbers takes them apart again for ints and floats alike. The read_*_property functions
 * join the two: they turn the default into text, ask the holder for the value and parse its
 * answer.
 */
#include "lumora/PropertyTexts.h"

#include "vantr/PropertyHolder.h"
#include "vantr/PropertyValueUpdater.h"

#include <locale>
#include <sstream>

namespace vantr::lumora {

namespace {

// Numbers of type T, each followed by one separator character.
template <class T>
std::size_t read_numbers(const std::string& text, T* out, std::size_t capacity)
{
    // For "10; 20" this reads 10, takes ";" as the separator, skips the blank and reads 20. The
    // separator missing after the last number puts the stream in a failed state, which ends the
    // loop with the count already right.
    std::istringstream in(text);
    // Keeps the global locale's decimal sign and digit grouping out of the parsing.
    in.imbue(std::locale::classic());
    std::size_t count = 0;
    T number{};
    char separator = 0;
    // Capacity is tested first, so nothing is written past `out`. Text that is not a number ends
    // the loop, and the elements from `count` on stay untouched.
    while (count < capacity && in >> number)
    {
        out[count++] = number;
        in >> separator;
    }
    return count;
}

} // namespace

std::string point_text(const math::Point2<int>& point)
{
    return std::to_string(point.x) + "; " + std::to_string(point.y);
}

std::string dimensions_text(const math::Dimensions2<int>& size)
{
    return std::to_string(size.width) + "; " + std::to_string(size.height);
}

// Red, green, blue, alpha in that order: "255; 0; 0; 128" is a red with alpha 128.
std::string color_text(const Vorn::Color& color)
{
    return std::to_string(color.mRed) + "; " + std::to_string(color.mGreen) + "; " + std::to_string(color.mBlue) +
           "; " + std::to_string(color.mAlpha);
}

math::Point2<int> point_from_text(const std::string& text)
{
    int numbers[2] = {};
    // A single number is not enough; the point is then the default one, not half filled.
    if (read_ints(text, numbers, 2) < 2)
        return {};
    return {numbers[0], numbers[1]};
}

Vorn::Color color_from_text(const std::string& text)
{
    Vorn::Color color;
    if (!properties::from_property_text(text, color))
        return Vorn::Color(0, 0, 0, 255);
    return color;
}

std::size_t read_ints(const std::string& text, int* out, std::size_t capacity)
{
    return read_numbers(text, out, capacity);
}

std::size_t read_floats(const std::string& text, float* out, std::size_t capacity)
{
    return read_numbers(text, out, capacity);
}

math::Point2<int> read_point_property(properties::PropertyHolder& holder, const std::string& name,
                                      const math::Point2<int>& default_value,
                                      std::shared_ptr<properties::PropertyValueUpdaterBase> updater)
{
    // Without a set the default is returned directly and the updater is not used.
    if (!holder.set())
        return default_value;
    return point_from_text(holder.value(name, point_text(default_value), std::move(updater)));
}

// A size is kept in the same text form as a point.
math::Dimensions2<int> read_dimensions_property(properties::PropertyHolder& holder, const std::string& name,
                                                const math::Dimensions2<int>& default_value,
                                                std::shared_ptr<properties::PropertyValueUpdaterBase> updater)
{
    // Width travels as x and height as y, so 640 by 480 is passed on as "640; 480".
    const math::Point2<int> pair =
        read_point_property(holder, name, {default_value.width, default_value.height}, std::move(updater));
    return {pair.x, pair.y};
}

Vorn::Color read_color_property(properties::PropertyHolder& holder, const std::string& name,
                                const Vorn::Color& default_value,
                                std::shared_ptr<properties::PropertyValueUpdaterBase> updater)
{
    if (!holder.set())
        return default_value;
    return color_from_text(holder.value(name, color_text(default_value), std::move(updater)));
}

} // namespace vantr::lumora
