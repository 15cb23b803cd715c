#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts `program` (looked up on PATH when it has no '/') with exactly these
// arguments, directly and never through a shell, and does not wait for it;
// the finished process is reaped in the background. Texts are UTF-8. False
// when the program cannot be started.
bool spawn_detached(const std::string& program, const std::vector<std::string>& arguments);

} // namespace platform
