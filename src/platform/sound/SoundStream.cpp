/*
 * Plays 16-bit samples that a callback produces on demand, resampled into the mixer's accumulator.
 * The mixer calls mix_into, which mixes what is buffered and calls refill whenever that falls
 * short, until the block is full or the stream has ended. Control calls take the mixer's lock,
 * under which mixing also runs, so the buffer, position and flags stay consistent.
 */
#include "platform/sound/SoundStream.h"

#include "platform/sound/SampleSpan.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace platform {

namespace {

// The mixer reads samples as little-endian bytes, as sound buffers hold them.
static_assert(std::endian::native == std::endian::little);

// About 93 ms at 44100 frames per second.
constexpr size_t kBufferFrames = 4096;

} // namespace

SoundStream::SoundStream(std::shared_ptr<SoundMixer> mixer, uint16_t channels, uint32_t frequency, Fill fill)
    : mixer_(std::move(mixer)), channels_(channels), fill_(std::move(fill)), levels_(frequency)
{
    if (!mixer_ || !fill_)
        throw std::invalid_argument("a sound stream needs a mixer and a fill callback");
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("a sound stream has 1 or 2 channels");
    if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)
        throw std::invalid_argument("a sound stream plays 100 to 100000 frames per second");
    samples_.resize(kBufferFrames * channels);
}

SoundStream::~SoundStream()
{
    mixer_->remove(this);
}

void SoundStream::play()
{
    CriticalSectionGuard guard(mixer_->lock());
    // Lets refill ask the callback again; after an end, position_ lies past the old frames, so the
    // next refill drops them.
    ended_ = false;
    playing_ = true;
    mixer_->add(this);
}

void SoundStream::stop()
{
    CriticalSectionGuard guard(mixer_->lock());
    // Buffered frames and position_ stay as they are, which is what lets play() resume at the same
    // frame.
    playing_ = false;
    mixer_->remove(this);
}

bool SoundStream::is_playing() const
{
    CriticalSectionGuard guard(mixer_->lock());
    return playing_;
}

ResultCode SoundStream::set_volume(int32_t hundredths)
{
    CriticalSectionGuard guard(mixer_->lock());
    return levels_.set_volume(hundredths);
}

ResultCode SoundStream::set_pan(int32_t hundredths)
{
    CriticalSectionGuard guard(mixer_->lock());
    return levels_.set_pan(hundredths);
}

ResultCode SoundStream::set_frequency(uint32_t hertz)
{
    CriticalSectionGuard guard(mixer_->lock());
    return levels_.set_frequency(hertz);
}

bool SoundStream::mix_into(int32_t* accum, size_t frames)
{
    size_t done = 0;
    for (;;) {
        const uint32_t buffered = buffered_frames();
        // Until the callback runs dry the last frame taken is only what the
        // one before it blends towards: the frame after it is still to come.
        const uint32_t playable = ended_ || buffered == 0 ? buffered : buffered - 1;
        const SampleSpan span{reinterpret_cast<const uint8_t*>(samples_.data()), playable, buffered, channels_, 16};
        // The accumulator is interleaved stereo whatever channels_ is, hence 2 * done.
        done += mix_span(span, false, position_, levels_.step(), levels_.gains(), accum + 2 * done, frames - done);
        // Tested before the full-block return, so a stream whose last frame lands exactly on the
        // block's end finishes now.
        if (ended_ && position_ >= (uint64_t(buffered) << kPositionShift)) {
            playing_ = false;
            return false;
        }
        if (done == frames)
            return true;
        refill();
    }
}

void SoundStream::refill()
{
    // With 4096 frames buffered and position_ at 4095.5, 4095 frames go, the last moves to the
    // front and position_ becomes 0.5. A step above 1 can jump past the end; the cap then leaves
    // the excess in position_, to be skipped in the new frames.
    const size_t passed = std::min<size_t>(position_ >> kPositionShift, buffered_frames());
    std::copy(samples_.begin() + std::ptrdiff_t(passed * channels_), samples_.begin() + std::ptrdiff_t(filled_),
              samples_.begin());
    filled_ -= passed * channels_;
    position_ -= uint64_t(passed) << kPositionShift;
    const size_t wanted = (samples_.size() - filled_) / channels_;
    // The cap keeps filled_ within samples_ even if the callback reports more than it was asked
    // for.
    const size_t got = std::min(fill_(samples_.data() + filled_, wanted), wanted);
    filled_ += got * channels_;
    if (got < wanted)
        ended_ = true;
}

uint32_t SoundStream::buffered_frames() const
{
    return static_cast<uint32_t>(filled_ / channels_);
}

} // namespace platform
