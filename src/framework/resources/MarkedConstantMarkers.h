#pragma once

// The marked-constant markers: M(literal), and M1(literal) .. M9(literal)
// alike, evaluate to the literal until a reload has read a value for the use
// from its source line, and to that value afterwards. Each use places a
// marker static in the program's marker section, naming its source file,
// a counter and its line. Use them in function bodies of source files only;
// a text literal reads as std::string.

#include "framework/resources/MarkedConstantReloader.h"

#include "platform/system/MarkerSection.h"

#include <string>
#include <type_traits>

namespace Vorn {

static_assert(MarkedConstant::kMarkerOffset == 9, "the marker statics below leave 8 bytes for the record address");

template <typename T>
auto MarkedValue(unsigned char* marker, T literal)
{
    const MarkedConstant& record = MarkedConstantReloader::Process().RecordOf(marker);
    if constexpr (std::is_same_v<T, const char*>)
        return record.mValid ? record.mText : std::string(literal);
    else if constexpr (std::is_integral_v<T>)
        return record.mValid ? static_cast<T>(record.mInt) : literal;
    else
    {
        static_assert(std::is_floating_point_v<T>, "a marked constant is an integer, a floating-point or a text literal");
        return record.mValid ? static_cast<T>(record.mDouble) : literal;
    }
}

} // namespace Vorn

#define VORN_MARKER_STRINGIZE_(x) #x
#define VORN_MARKER_STRINGIZE(x) VORN_MARKER_STRINGIZE_(x)
#define VORN_MARKED_CONSTANT(value, counter, line)                                                              \
    ::Vorn::MarkedValue(                                                                                        \
        [] {                                                                                                    \
            static unsigned char marker[] PLATFORM_MARKER_STATIC =                                              \
                "\1" "\0\0\0\0\0\0\0\0" "VORNMODVAL" __FILE__ VORN_MARKER_STRINGIZE(counter) "," VORN_MARKER_STRINGIZE(line); \
            return marker;                                                                                      \
        }(),                                                                                                    \
        value)

#define M(value) VORN_MARKED_CONSTANT(value, __COUNTER__, __LINE__)
#define M1(value) M(value)
#define M2(value) M(value)
#define M3(value) M(value)
#define M4(value) M(value)
#define M5(value) M(value)
#define M6(value) M(value)
#define M7(value) M(value)
#define M8(value) M(value)
#define M9(value) M(value)
