#pragma once

#include "platform/display/DisplayResults.h"
#include "platform/sound/SoundBufferDescription.h"
#include "platform/sound/SoundVoice.h"
#include "platform/sound/VoiceLevels.h"
#include "platform/sound/WaveFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class SoundDevice;
class SoundMixer;
struct SoundSamples;

// A stretch of a buffer's sample memory handed out by lock().
struct LockedRegion
{
    uint8_t* data = nullptr;
    uint32_t bytes = 0;
};

// A sound buffer of a SoundDevice. A secondary buffer holds PCM samples
// that it plays into the device's mixer from its play position, once or
// looping, at its own volume, pan and frequency; duplicates share the
// samples and have a position and levels of their own. The primary buffer
// only holds the output format the program asks for: the mixer always
// produces 44100 Hz 16-bit stereo and the audio output converts as needed.
//
// Every call answers a result code and takes the mixer's lock. Volume, pan
// and frequency need the DSBCAPS_CTRL* flag the buffer was made with
// (DSERR_CONTROLUNAVAIL otherwise). A lost buffer stops and refuses play and
// lock with DSERR_BUFFERLOST until restored.
class SoundBuffer : private SoundVoice
{
public:
    // A buffer as `description` asks, made by SoundDevice::create_buffer.
    static ResultCode create(std::shared_ptr<const SoundDevice> device, std::shared_ptr<SoundMixer> mixer,
                             const SoundBufferDescription& description, std::shared_ptr<SoundBuffer>& buffer);
    ~SoundBuffer() override;
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // A stopped buffer at position 0 over the same samples, with this one's
    // flags, format, volume, pan and frequency.
    ResultCode duplicate(std::shared_ptr<SoundBuffer>& copy) const;

    // Hands out `bytes` of sample memory from `offset` (DSBLOCK_FROMWRITECURSOR:
    // from the write cursor; DSBLOCK_ENTIREBUFFER: the whole size), in two
    // regions when it wraps past the end. Each lock needs its unlock with
    // the regions it gave (their sizes may shrink to what was written).
    // While any buffer holds a lock on the samples, playing them is silent
    // and only moves their positions.
    ResultCode lock(uint32_t offset, uint32_t bytes, LockedRegion& first, LockedRegion& second, uint32_t flags);
    ResultCode unlock(const LockedRegion& first, const LockedRegion& second);

    // Starts playing from the current position (DSBPLAY_LOOPING: wrapping at
    // the end). A buffer that does not loop stops at its end and rewinds to 0.
    // Playing a playing buffer changes only its looping.
    ResultCode play(uint32_t flags);
    // Stops; the position stays.
    ResultCode stop();
    // DSBSTATUS_* bits.
    ResultCode get_status(uint32_t& status) const;
    // Byte offsets of the next frame to play; both cursors are the same, as
    // the mixer reads samples only when it mixes them.
    ResultCode get_current_position(uint32_t& play_cursor, uint32_t& write_cursor) const;
    // Moves to the frame holding byte `offset`, which must lie in the buffer.
    ResultCode set_current_position(uint32_t offset);

    ResultCode set_volume(int32_t hundredths);
    ResultCode get_volume(int32_t& hundredths) const;
    ResultCode set_pan(int32_t hundredths);
    ResultCode get_pan(int32_t& hundredths) const;
    ResultCode set_frequency(uint32_t hertz);
    ResultCode get_frequency(uint32_t& hertz) const;

    ResultCode get_format(WaveFormat& format) const;
    // Primary buffer only, at DSSCL_PRIORITY or above.
    ResultCode set_format(const WaveFormat& format);

    ResultCode restore();
    // The buffer is lost, as when another program takes the audio device.
    void lose();

private:
    struct Lock
    {
        LockedRegion first;
        LockedRegion second;
    };

    SoundBuffer(std::shared_ptr<const SoundDevice> device, std::shared_ptr<SoundMixer> mixer, uint32_t flags,
                const WaveFormat& format, std::shared_ptr<SoundSamples> samples);

    bool mix_into(int32_t* accum, size_t frames) override;
    uint32_t frame_count() const;
    ResultCode check_control(uint32_t flag) const;

    std::shared_ptr<const SoundDevice> device_;
    std::shared_ptr<SoundMixer> mixer_;
    uint32_t flags_;
    WaveFormat format_;
    std::shared_ptr<SoundSamples> samples_;  // none for the primary buffer
    VoiceLevels levels_;
    std::vector<Lock> locks_;
    uint64_t position_ = 0;
    bool playing_ = false;
    bool looping_ = false;
    bool lost_ = false;
};

} // namespace platform
