#pragma once

#include "platform/display/DisplayResults.h"
#include "platform/sound/SoundVoice.h"
#include "platform/sound/VoiceLevels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class SoundMixer;

// A voice fed by a callback rather than from memory, for music decoded while
// it plays. The callback fills 16-bit frames of the stream's channel count
// (left first) at the stream's own rate; the stream resamples and mixes them
// with the volume and pan rules of sound buffers.
//
// The callback runs on the thread that mixes, with the mixer's lock held,
// and may take its time; it may not destroy its own stream. Returning fewer
// frames than asked ends the stream: once those have played it stops.
class SoundStream : private SoundVoice
{
public:
    // Writes up to `frames` frames at `samples`; returns how many it wrote.
    using Fill = std::function<size_t(int16_t* samples, size_t frames)>;

    // 1 or 2 channels, 100 to 100000 frames per second: std::invalid_argument
    // otherwise, as for a missing callback.
    SoundStream(std::shared_ptr<SoundMixer> mixer, uint16_t channels, uint32_t frequency, Fill fill);
    ~SoundStream() override;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Starts or resumes: frames already taken from the callback play first.
    // An ended stream asks its callback again.
    void play();
    // Pauses; play() goes on from the same frame.
    void stop();
    bool is_playing() const;

    // As for sound buffers: DSERR_INVALIDPARAM outside the limits.
    ResultCode set_volume(int32_t hundredths);
    ResultCode set_pan(int32_t hundredths);
    ResultCode set_frequency(uint32_t hertz);

private:
    bool mix_into(int32_t* accum, size_t frames) override;
    // Drops the frames already passed and asks the callback for more.
    void refill();
    uint32_t buffered_frames() const;

    std::shared_ptr<SoundMixer> mixer_;
    uint16_t channels_;
    Fill fill_;
    VoiceLevels levels_;
    std::vector<int16_t> samples_;  // frames taken from the callback, not yet passed
    size_t filled_ = 0;             // samples (not frames) in use
    uint64_t position_ = 0;         // within samples_
    bool playing_ = false;
    bool ended_ = false;
};

} // namespace platform
