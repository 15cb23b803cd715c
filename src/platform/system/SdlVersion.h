#pragma once

#include <string>

namespace platform {

// "SDL " and the version of the SDL library the program runs on
// ("SDL 2.26.5"): the product version of the stand-ins built on it.
std::string sdl_version_text();

} // namespace platform
