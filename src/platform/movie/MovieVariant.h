#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One argument of an event a movie control sends: a text or a number.
struct MovieVariant
{
    enum class Type { Number, String };

    Type type = Type::Number;
    int32_t number = 0;
    std::wstring text;
};

} // namespace platform
