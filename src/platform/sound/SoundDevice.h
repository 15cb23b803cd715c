#pragma once

#include "platform/display/DisplayResults.h"
#include "platform/sound/SoundBufferDescription.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

class SoundBuffer;
class SoundOutput;
class Window;

// A sound device object: holds the cooperative level and makes sound
// buffers that play into the program's audio output. The output stays open
// while the device or any of its buffers exists.
class SoundDevice : public std::enable_shared_from_this<SoundDevice>
{
public:
    // A device on the program's audio output; DSERR_NODRIVER when no audio
    // device opens.
    static ResultCode create(std::shared_ptr<SoundDevice>& device);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // DSSCL_NORMAL to DSSCL_WRITEPRIMARY for a window (DSERR_INVALIDPARAM
    // without one or for another level). Setting the primary buffer's format
    // needs DSSCL_PRIORITY or above.
    ResultCode set_cooperative_level(const Window* window, uint32_t level);
    uint32_t cooperative_level() const { return level_; }

    ResultCode create_buffer(const SoundBufferDescription& description, std::shared_ptr<SoundBuffer>& buffer);
    // A new buffer over the samples of `source` (see SoundBuffer::duplicate).
    ResultCode duplicate_buffer(const std::shared_ptr<SoundBuffer>& source, std::shared_ptr<SoundBuffer>& duplicate);

    SoundOutput& output() const { return *output_; }

private:
    explicit SoundDevice(std::shared_ptr<SoundOutput> output);

    std::shared_ptr<SoundOutput> output_;
    std::atomic<uint32_t> level_ = 0;
};

} // namespace platform
