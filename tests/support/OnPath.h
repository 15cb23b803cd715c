#pragma once

#include <string>

namespace testsupport {

// Whether a program of that name is in a folder of $PATH, for tests that
// need an outside tool and skip without it.
bool on_path(const std::string& program);

} // namespace testsupport
