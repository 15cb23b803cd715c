/*
 * Plays a shared sample from memory, converting its frames to 16 bits while a frame counter tracks
 * the position and the looping flag decides where a pass ends and the next begins.
 */
#include "platform/music/SampleMusicSource.h"

#include "platform/music/FmodSample.h"

#include <algorithm>

namespace platform {

SampleMusicSource::SampleMusicSource(std::shared_ptr<const fmod::Sample> sample) : sample_(std::move(sample)) {}

uint16_t SampleMusicSource::channels() const
{
    return sample_->channels();
}

uint32_t SampleMusicSource::frequency() const
{
    return uint32_t(sample_->frequency);
}

size_t SampleMusicSource::read(int16_t* samples, size_t frames)
{
    const fmod::Sample& s = *sample_;
    const uint64_t end = looping_ ? std::min<uint64_t>(s.loop_last + 1, s.length()) : s.length();
    // Turning looping on can leave the position beyond the loop's end; the test then gives 0
    // frames instead of a wrapped subtraction.
    const size_t count = next_frame_ < end ? size_t(std::min<uint64_t>(frames, end - next_frame_)) : 0;
    const size_t values = count * s.channels();
    const uint8_t* from = s.data.data() + next_frame_ * s.frame_bytes();
    // 8-bit values are signed, so -128 becomes -32768; 16-bit ones are stored low byte first.
    for (size_t i = 0; i < values; ++i)
        samples[i] = s.mode & fmod::k8Bits ? int16_t(int8_t(from[i]) * 256) : int16_t(from[2 * i] | from[2 * i + 1] << 8);
    next_frame_ += count;
    return count;
}

void SampleMusicSource::next_pass()
{
    next_frame_ = looping_ ? sample_->loop_first : 0;
}

bool SampleMusicSource::seek(uint64_t frame)
{
    if (frame > sample_->length())
        return false;
    next_frame_ = frame;
    return true;
}

} // namespace platform
