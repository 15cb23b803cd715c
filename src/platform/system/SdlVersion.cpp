/*
 * Asks the loaded SDL library for its version at run time, not the header's compile-time macros.
 */
#include "platform/system/SdlVersion.h"

#include <SDL.h>

namespace platform {

std::string sdl_version_text()
{
    SDL_version version{};
    SDL_GetVersion(&version);
    return "SDL " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch);
}

} // namespace platform
