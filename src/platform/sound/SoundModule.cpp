/*
 * Registers a built-in "dsound.dll" whose single entry point makes a SoundDevice.
 */
#include "platform/sound/SoundModule.h"

#include "platform/system/LibraryLoader.h"
#include "platform/system/SdlVersion.h"
#include "platform/sound/SoundDevice.h"

namespace platform {

void register_sound_module()
{
    // The typed pointer makes the compiler check the signature, which the cast to ProcAddress
    // would hide.
    const CreateSoundEntry create = &SoundDevice::create;
    register_builtin_module("dsound.dll", {{"DirectSoundCreate", reinterpret_cast<ProcAddress>(create)}},
                            sdl_version_text());
}

} // namespace platform
