#pragma once

#include "platform/music/MusicSource.h"

#include <memory>
#include <span>
#include <string>

namespace platform {

// A PCM RIFF WAVE file in memory: 8-bit (unsigned) or 16-bit samples, one or
// two channels.
class WavMusicSource : public MusicSource
{
public:
    // Null with `error` set when the file is not a PCM WAVE file this plays
    // or a chunk runs past its end. `data` must outlive the source.
    static std::unique_ptr<WavMusicSource> open(std::span<const uint8_t> data, std::string& error);

    uint16_t channels() const override { return channels_; }
    uint32_t frequency() const override { return frequency_; }
    size_t read(int16_t* samples, size_t frames) override;
    void restart() override { next_frame_ = 0; }
    bool seek(uint64_t frame) override;

private:
    WavMusicSource(std::span<const uint8_t> pcm, uint16_t channels, uint32_t frequency, uint16_t bits);

    uint64_t frame_count() const { return pcm_.size() / (size_t(channels_) * bits_ / 8); }

    std::span<const uint8_t> pcm_;
    uint16_t channels_;
    uint32_t frequency_;
    uint16_t bits_;
    uint64_t next_frame_ = 0;
};

} // namespace platform
