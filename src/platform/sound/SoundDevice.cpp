/*
 * Connects a device to the shared audio output and builds buffers on that output's mixer. Each
 * buffer keeps its device alive, and the device in turn holds the output.
 */
#include "platform/sound/SoundDevice.h"

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundOutput.h"
#include "platform/sound/SoundResults.h"

namespace platform {

ResultCode SoundDevice::create(std::shared_ptr<SoundDevice>& device)
{
    device.reset();
    auto output = SoundOutput::acquire();
    if (!output)
        return DSERR_NODRIVER;
    device.reset(new SoundDevice(std::move(output)));
    return DS_OK;
}

SoundDevice::SoundDevice(std::shared_ptr<SoundOutput> output) : output_(std::move(output))
{
}

SoundDevice::~SoundDevice() = default;

ResultCode SoundDevice::set_cooperative_level(const Window* window, uint32_t level)
{
    // level_ stays 0 until a call passes this check, and SoundBuffer::set_format() refuses a level
    // that low.
    if (window == nullptr || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
        return DSERR_INVALIDPARAM;
    level_ = level;
    return DS_OK;
}

ResultCode SoundDevice::create_buffer(const SoundBufferDescription& description, std::shared_ptr<SoundBuffer>& buffer)
{
    // shared_from_this() needs the device to be owned by a shared_ptr, which create() ensures by
    // being the way to the private constructor.
    return SoundBuffer::create(shared_from_this(), output_->mixer(), description, buffer);
}

ResultCode SoundDevice::duplicate_buffer(const std::shared_ptr<SoundBuffer>& source,
                                         std::shared_ptr<SoundBuffer>& duplicate)
{
    duplicate.reset();
    if (!source)
        return DSERR_INVALIDPARAM;
    return source->duplicate(duplicate);
}

} // namespace platform
