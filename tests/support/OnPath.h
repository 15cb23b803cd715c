#pragma once

#include <string>

namespace testsupport {

// Whether a program of that name lies in a folder of PATH.
bool on_path(const std::string& program);

} // namespace testsupport
