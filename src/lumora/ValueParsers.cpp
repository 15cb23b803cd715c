/*
 * Splits settings texts at ';' and converts each part by itself, so a bad or missing part does not
 * disturb its neighbours.
 */
#include "lumora/ValueParsers.h"

#include "framework/graphics/Color.h"
#include "platform/system/NumberText.h"

namespace {

// The parts of the text between ';', as many as asked; missing parts are empty.
template <std::size_t N>
std::array<std::string_view, N> parts(std::string_view text)
{
    // The views point into the caller's text and must not outlive it.
    std::array<std::string_view, N> result{};
    for (std::size_t i = 0; i < N; ++i)
    {
        const std::size_t separator = text.find(';');
        // Without a further ';' this takes the whole rest. For three parts, "10;20" gives "10",
        // "20" and an empty one, while a fourth part of a longer text is ignored.
        result[i] = text.substr(0, separator);
        if (separator == std::string_view::npos)
            break;
        text.remove_prefix(separator + 1);
    }
    return result;
}

} // namespace

namespace vantr::math {

Point3<float> point3f_from_str(std::string_view text)
{
    const auto p = parts<3>(text);
    return {leading_float(p[0]), leading_float(p[1]), leading_float(p[2])};
}

} // namespace vantr::math

namespace vantr {

// The numbers are not limited to 0..255 here.
std::array<int, 3> rgb_from_str(std::string_view text)
{
    const auto p = parts<3>(text);
    return {platform::atoi_classic(p[0]), platform::atoi_classic(p[1]), platform::atoi_classic(p[2])};
}

Vorn::Color color_from_rgb(const std::array<int, 3>& rgb)
{
    return Vorn::Color(rgb[0], rgb[1], rgb[2], 255);
}

} // namespace vantr
