#pragma once

#include "platform/display/DisplayResults.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class MusicSource;
class SoundMixer;
class SoundStream;

// One music library channel: a decoded source played into the mixer through
// a sound stream, with the play, pause and stop states the libraries report.
// Its calls take the mixer's lock, so the mixing thread never sees the
// source half-moved.
class MusicChannel
{
public:
    enum class State { stopped, playing, paused };

    // `data` is the memory the source reads, kept as long as the channel.
    MusicChannel(std::shared_ptr<SoundMixer> mixer, std::unique_ptr<MusicSource> source,
                 std::vector<uint8_t> data = {});
    ~MusicChannel();
    MusicChannel(const MusicChannel&) = delete;
    MusicChannel& operator=(const MusicChannel&) = delete;

    // Plays on from the current position, or from the start when `restart`
    // is set or the source has played out.
    void play(bool restart);
    // Both keep the position; a stopped channel is not active, a paused one is.
    void stop();
    void pause();
    // A channel that was playing and has played out counts as stopped.
    State state() const;

    // When looping, the end of a pass goes straight on with the next one.
    void set_looping(bool looping);
    // Moves the source under the lock (`move` answers whether it could);
    // what was already decoded is dropped, so the new position is heard next.
    bool reposition(const std::function<bool(MusicSource&)>& move);

    // Linear gain, 1 for the source as decoded, 0 silent.
    void set_gain(double gain);
    // As a sound stream takes them: hundredths of a decibel, hertz (0 the
    // source's own rate).
    ResultCode set_pan(int32_t hundredths);
    ResultCode set_frequency(uint32_t hertz);
    // While suspended nothing reaches the mixer; the state stays as it is.
    void set_suspended(bool suspended);

private:
    size_t fill(int16_t* samples, size_t frames);
    // A new stream over the source at its current position, levels kept.
    void renew_stream();
    void update_output();

    std::shared_ptr<SoundMixer> mixer_;
    std::vector<uint8_t> data_;
    std::unique_ptr<MusicSource> source_;
    std::unique_ptr<SoundStream> stream_;
    State state_ = State::stopped;
    bool looping_ = false;
    bool ended_ = false;  // the source ran dry while not looping
    bool suspended_ = false;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    uint32_t frequency_ = 0;
};

} // namespace platform
