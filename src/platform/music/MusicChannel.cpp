/*
 * Plays a source into the mixer through a sound stream that pulls its frames from a callback. The
 * requested state and the suspended flag together decide whether the stream runs, and are applied
 * to it after each change. When the position jumps, the stream is replaced and its levels are set
 * again from the stored values, so a replacement must be followed by applying the state.
 */
#include "platform/music/MusicChannel.h"

#include "platform/music/MusicSource.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundResults.h"
#include "platform/sound/SoundStream.h"

#include <algorithm>
#include <cmath>

namespace platform {

MusicChannel::MusicChannel(std::shared_ptr<SoundMixer> mixer, std::unique_ptr<MusicSource> source,
                           std::vector<uint8_t> data)
    : mixer_(std::move(mixer)), data_(std::move(data)), source_(std::move(source))
{
    renew_stream();
}

MusicChannel::~MusicChannel()
{
    // The stream goes first: its callback reads the source, which reads data_.
    stream_.reset();
}

void MusicChannel::play(bool restart)
{
    CriticalSectionGuard guard(mixer_->lock());
    // Once the source has played out, even a plain play has to rewind, as there is nothing left to
    // read.
    if (restart || ended_) {
        source_->restart();
        ended_ = false;
        renew_stream();
    }
    state_ = State::playing;
    update_output();
}

void MusicChannel::stop()
{
    CriticalSectionGuard guard(mixer_->lock());
    state_ = State::stopped;
    update_output();
}

void MusicChannel::pause()
{
    CriticalSectionGuard guard(mixer_->lock());
    state_ = State::paused;
    update_output();
}

MusicChannel::State MusicChannel::state() const
{
    CriticalSectionGuard guard(mixer_->lock());
    // The source runs dry before the stream has played its last frames, so the channel counts as
    // stopped only when both are finished.
    if (state_ == State::playing && ended_ && !stream_->is_playing())
        return State::stopped;
    return state_;
}

void MusicChannel::set_looping(bool looping)
{
    CriticalSectionGuard guard(mixer_->lock());
    looping_ = looping;
    source_->set_looping(looping);
}

bool MusicChannel::reposition(const std::function<bool(MusicSource&)>& move)
{
    CriticalSectionGuard guard(mixer_->lock());
    // A refused move returns before the stream is touched, so playback carries on where it was.
    if (!move(*source_))
        return false;
    ended_ = false;
    renew_stream();
    update_output();
    return true;
}

void MusicChannel::set_gain(double gain)
{
    // Gain becomes hundredths of a decibel: 1 gives 0, 0.5 gives -602. Zero and below skip the
    // logarithm, which has no finite value there, and the clamp holds gains above 1 at the
    // maximum.
    const double level = gain > 0 ? std::round(2000.0 * std::log10(gain)) : double(DSBVOLUME_MIN);
    CriticalSectionGuard guard(mixer_->lock());
    volume_ = int32_t(std::clamp(level, double(DSBVOLUME_MIN), double(DSBVOLUME_MAX)));
    stream_->set_volume(volume_);
}

ResultCode MusicChannel::set_pan(int32_t hundredths)
{
    CriticalSectionGuard guard(mixer_->lock());
    const ResultCode result = stream_->set_pan(hundredths);
    // Only an accepted value is stored, because renew_stream applies it again to later streams.
    if (result == DS_OK)
        pan_ = hundredths;
    return result;
}

ResultCode MusicChannel::set_frequency(uint32_t hertz)
{
    CriticalSectionGuard guard(mixer_->lock());
    const ResultCode result = stream_->set_frequency(hertz);
    if (result == DS_OK)
        frequency_ = hertz;
    return result;
}

void MusicChannel::set_suspended(bool suspended)
{
    CriticalSectionGuard guard(mixer_->lock());
    suspended_ = suspended;
    update_output();
}

size_t MusicChannel::fill(int16_t* samples, size_t frames)
{
    size_t done = source_->read(samples, frames);
    // One request can span passes: with 300 of 1000 frames left in this pass, the next one is
    // asked for 700, written behind the first 300.
    while (done < frames && looping_) {
        source_->next_pass();
        const size_t got = source_->read(samples + done * source_->channels(), frames - done);
        if (got == 0)
            break;  // a pass with nothing in it would loop for ever
        done += got;
    }
    if (done < frames)
        ended_ = true;
    return done;
}

void MusicChannel::renew_stream()
{
    // Without this reset the old stream would live until the assignment below, and two streams
    // would share one source.
    stream_.reset();
    stream_ = std::make_unique<SoundStream>(mixer_, source_->channels(), source_->frequency(),
                                            [this](int16_t* samples, size_t frames) { return fill(samples, frames); });
    stream_->set_volume(volume_);
    stream_->set_pan(pan_);
    stream_->set_frequency(frequency_);
}

void MusicChannel::update_output()
{
    if (state_ == State::playing && !suspended_)
        stream_->play();
    else
        stream_->stop();
}

} // namespace platform
