#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One parameter of a frame of a crashed call stack, as the debugging
// information describes it.
struct FrameParameter
{
    enum Kind
    {
        kUnknown,  // no type the report can name: no text, no value
        kBase,     // a number, character or truth value
        kClass,    // a class or structure
    };

    std::string name;
    // The type after every pointer level, named in full ("vantr::math::Vector3<float>").
    std::string full_type;
    // The short name of the type, a '*' per pointer level, ' ' and the name:
    // "Vector3F* pos". Empty for an unknown kind.
    std::string text;
    int depth = 0;  // pointer levels
    Kind kind = kUnknown;
    int encoding = 0;   // of a base type: the debugging format's DW_ATE_ code
    int byte_size = 0;  // of a base type
    bool located = false;  // the parameter's address is known
    uintptr_t address = 0;
};

} // namespace platform
