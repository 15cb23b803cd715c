/*
 * Creates the device inside a static's initialiser: a failure throws and leaves the static unset,
 * so the next call tries again.
 */
#include "support/FuzzSoundDevice.h"

#include "platform/sound/SoundDevice.h"

#include <memory>
#include <stdexcept>

namespace fuzzsupport {

platform::SoundDevice& FuzzSoundDevice()
{
    static const std::shared_ptr<platform::SoundDevice> device = [] {
        std::shared_ptr<platform::SoundDevice> made;
        platform::SoundDevice::create(made);
        if (!made)
            throw std::runtime_error("no sound device");
        return made;
    }();
    return *device;
}

} // namespace fuzzsupport
