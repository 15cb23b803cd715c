#pragma once

#include "platform/display/DisplayResults.h"

#include <memory>

namespace platform {

class DisplayDevice;

// The entry points "DirectDrawCreate" and "DirectDrawCreateEx" of the
// built-in display library "ddraw.dll" have this type (cast back from the
// loader's ProcAddress); both make a DisplayDevice.
using CreateDisplayEntry = ResultCode (*)(std::shared_ptr<DisplayDevice>& device);

// Makes the display library loadable by name through the library loader.
void register_display_module();

} // namespace platform
