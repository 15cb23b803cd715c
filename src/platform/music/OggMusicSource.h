#pragma once

#include "platform/music/MusicSource.h"

#include <memory>
#include <span>
#include <string>

namespace platform {

// An Ogg Vorbis file in memory, decoded as it plays by the integer decoder.
class OggMusicSource : public MusicSource
{
public:
    // Null with `error` set when the data is not a Vorbis stream of one or two
    // channels. `data` must outlive the source.
    static std::unique_ptr<OggMusicSource> open(std::span<const uint8_t> data, std::string& error);
    ~OggMusicSource() override;
    OggMusicSource(const OggMusicSource&) = delete;
    OggMusicSource& operator=(const OggMusicSource&) = delete;

    uint16_t channels() const override { return channels_; }
    uint32_t frequency() const override { return frequency_; }
    size_t read(int16_t* samples, size_t frames) override;
    void restart() override { seek(0); }
    bool seek(uint64_t frame) override;

private:
    struct Decoder;
    explicit OggMusicSource(std::span<const uint8_t> data);

    std::unique_ptr<Decoder> decoder_;
    uint16_t channels_ = 0;
    uint32_t frequency_ = 0;
};

} // namespace platform
