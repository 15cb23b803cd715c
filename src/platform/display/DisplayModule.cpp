#include "platform/display/DisplayModule.h"

#include "platform/display/DisplayDevice.h"
#include "platform/system/LibraryLoader.h"

namespace platform {

void register_display_module()
{
    const CreateDisplayEntry create = &DisplayDevice::create;
    const auto entry = reinterpret_cast<ProcAddress>(create);
    register_builtin_module("ddraw.dll", {{"DirectDrawCreate", entry}, {"DirectDrawCreateEx", entry}});
}

} // namespace platform
