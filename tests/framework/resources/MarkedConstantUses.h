#pragma once

#include <string>

// Functions whose results are marked constants (MarkedConstantUses.cpp).
namespace markeduses {

int Count();
float Scale();
std::string Label();
// Not called by the tests: only a reload registers its use.
int NeverCalled();

} // namespace markeduses
