// The sound manager's AU reader, into a buffer of a sound device of its own.
#include "framework/sound/SoundFileReaders.h"

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::shared_ptr<platform::SoundDevice> device;
    if (!device)
        platform::SoundDevice::create(device);
    Vorn::ReadAuFile(*device, fuzzsupport::InputFile(data, size, "input.au"));
    return 0;
}
