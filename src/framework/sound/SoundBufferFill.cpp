/*
 * Makes a sound buffer that stays locked from Create until Finish, while a reader writes samples
 * through Data and Size. m_locked records the lock that is still owed an unlock, either by Finish
 * or, if filling is abandoned, by the destructor.
 */
#include "framework/sound/SoundBufferFill.h"

#include "platform/sound/SoundDevice.h"
#include "platform/sound/WaveFormat.h"

namespace Vorn {

SoundBufferFill::~SoundBufferFill()
{
    if (m_buffer && m_locked.data != nullptr)
        m_buffer->unlock(m_locked, {});
}

bool SoundBufferFill::Create(platform::SoundDevice& device, uint16_t channels, uint32_t rate, uint16_t bits,
                             uint32_t bytes)
{
    platform::WaveFormat format;
    format.format_tag = platform::WAVE_FORMAT_PCM;
    format.channels = channels;
    format.samples_per_second = rate;
    format.bits_per_sample = bits;
    // Unsigned: a damaged header's counts would overflow a signed product.
    format.block_align = uint16_t(uint32_t(channels) * bits / 8);
    // For 16-bit stereo at 22050, block_align is 2 * 16 / 8 = 4 and this gives 88200.
    format.bytes_per_second = format.block_align * rate;
    const platform::SoundBufferDescription description{kBufferFlags, bytes, &format};
    if (platform::failed(device.create_buffer(description, m_buffer)))
        return false;
    platform::LockedRegion second;
    if (platform::failed(m_buffer->lock(0, bytes, m_locked, second, 0))) {
        m_buffer.reset();
        return false;
    }
    return true;
}

std::shared_ptr<platform::SoundBuffer> SoundBufferFill::Finish()
{
    const platform::LockedRegion locked = m_locked;
    // Cleared before unlocking, so the destructor cannot unlock the same region again.
    m_locked = {};
    if (!m_buffer || platform::failed(m_buffer->unlock(locked, {})))
        m_buffer.reset();
    return std::move(m_buffer);
}

} // namespace Vorn
