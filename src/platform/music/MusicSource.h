#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

// Decoded music: 16-bit frames of one or two channels (left first) at the
// source's own rate, read one pass at a time. The music libraries' channels
// play it into the mixer.
class MusicSource
{
public:
    virtual ~MusicSource() = default;

    virtual uint16_t channels() const = 0;
    virtual uint32_t frequency() const = 0;

    // Writes up to `frames` frames at `samples`; fewer means the pass has
    // ended (the source's end, or a module's song reaching its loop).
    virtual size_t read(int16_t* samples, size_t frames) = 0;
    // Back to the first frame.
    virtual void restart() = 0;
    // Goes on after the end of a pass for another one.
    virtual void next_pass() { restart(); }
    // Whether the channel playing the source loops, for sources whose passes
    // differ then.
    virtual void set_looping(bool) {}
    // Moves to `frame`; false when the source cannot go there.
    virtual bool seek(uint64_t frame) = 0;
};

// A streamed file held in memory, recognised by its content: a RIFF WAVE
// file, an Ogg Vorbis file or an MPEG audio file. `data` must outlive the
// source. Null with `error` set when it is none of them or is damaged.
std::unique_ptr<MusicSource> open_stream_source(std::span<const uint8_t> data, std::string& error);

} // namespace platform
