/*
 * Registers one creation function under both entry names, so either gives the same result.
 */
#include "platform/display/DisplayModule.h"

#include "platform/display/DisplayDevice.h"
#include "platform/system/LibraryLoader.h"
#include "platform/system/SdlVersion.h"

namespace platform {

void register_display_module()
{
    // Naming the type here makes the compiler check the signature.
    const CreateDisplayEntry create = &DisplayDevice::create;
    const auto entry = reinterpret_cast<ProcAddress>(create);
    register_builtin_module("ddraw.dll", {{"DirectDrawCreate", entry}, {"DirectDrawCreateEx", entry}},
                            sdl_version_text());
}

} // namespace platform
