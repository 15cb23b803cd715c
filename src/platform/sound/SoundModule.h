#pragma once

#include "platform/display/DisplayResults.h"

#include <memory>

namespace platform {

class SoundDevice;

// The entry point "DirectSoundCreate" of the built-in library "dsound.dll"
// has this type (cast back from the loader's ProcAddress): it makes a
// SoundDevice on the default audio output.
using CreateSoundEntry = ResultCode (*)(std::shared_ptr<SoundDevice>& device);

// Makes the sound library loadable by name through the library loader.
void register_sound_module();

} // namespace platform
