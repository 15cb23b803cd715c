/*
 * Registers the display device's create function as the built-in module ddraw.dll, under both
 * DirectDraw entry names, so one function serves either lookup.
 */
#include "platform/DisplayModule.h"

#include "platform/DisplayDevice.h"
#include "platform/LibraryLoader.h"

namespace platform {

void register_display_module()
{
    const CreateDisplayEntry create = &DisplayDevice::create;
    const auto entry = reinterpret_cast<ProcAddress>(create);
    register_builtin_module("ddraw.dll", {{"DirectDrawCreate", entry}, {"DirectDrawCreateEx", entry}});
}

} // namespace platform
