#pragma once

#include "platform/system/FrameParameter.h"

#include <string>
#include <vector>

namespace platform {

// The values a crash report shows for a parameter, read from this process's
// memory without faulting: for a pointer its value and then the values of
// what it points to; a character pointer's text between double quotes; a
// number, character or truth value; the text of a string and the three
// coordinates of the vector and point types; "<bad ptr>" for memory that
// cannot be read and "<bad string>" for a text that does not end.
class ParameterValues
{
public:
    static std::vector<std::string> of(const FrameParameter& parameter);

private:
    static void add(const FrameParameter& parameter, int depth, uintptr_t address, std::vector<std::string>& values);
    static void add_text(const FrameParameter& parameter, uintptr_t address, std::vector<std::string>& values);
    static std::string base_value(const FrameParameter& parameter, uintptr_t address);
    static std::string class_value(const FrameParameter& parameter, uintptr_t address);
};

} // namespace platform
