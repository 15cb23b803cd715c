#pragma once

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundFlags.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class SoundDevice;
}

namespace Vorn {

// A new static sound buffer being filled: made in the format and size of a
// sound and locked whole, so a reader writes the samples straight into it.
// Only a buffer whose filling was finished is handed out: a reader that
// stops half way leaves nothing behind.
class SoundBufferFill
{
public:
    // Capabilities of every loaded sound: static, software mixing, frequency,
    // pan and volume control, heard whichever window has the focus.
    static constexpr uint32_t kBufferFlags = platform::DSBCAPS_STATIC | platform::DSBCAPS_LOCSOFTWARE |
                                             platform::DSBCAPS_CTRLFREQUENCY | platform::DSBCAPS_CTRLPAN |
                                             platform::DSBCAPS_CTRLVOLUME | platform::DSBCAPS_GLOBALFOCUS;

    SoundBufferFill() = default;
    ~SoundBufferFill();
    SoundBufferFill(const SoundBufferFill&) = delete;
    SoundBufferFill& operator=(const SoundBufferFill&) = delete;

    // PCM of `channels` and `bits` per sample at `rate`, `bytes` long; false
    // when the device refuses the format or size or the lock.
    bool Create(platform::SoundDevice& device, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t bytes);

    uint8_t* Data() const { return m_locked.data; }
    uint32_t Size() const { return m_locked.bytes; }

    // Unlocks and hands out the filled buffer; null when the unlock fails.
    std::shared_ptr<platform::SoundBuffer> Finish();

private:
    std::shared_ptr<platform::SoundBuffer> m_buffer;
    platform::LockedRegion m_locked;
};

} // namespace Vorn
