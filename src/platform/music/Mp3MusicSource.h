#pragma once

#include "platform/music/MusicSource.h"

#include <memory>
#include <span>
#include <string>

namespace platform {

// An MPEG audio (MP3) file in memory, decoded as it plays.
class Mp3MusicSource : public MusicSource
{
public:
    // Null with `error` set when no MPEG audio frames are found. `data` must
    // outlive the source.
    static std::unique_ptr<Mp3MusicSource> open(std::span<const uint8_t> data, std::string& error);
    ~Mp3MusicSource() override;
    Mp3MusicSource(const Mp3MusicSource&) = delete;
    Mp3MusicSource& operator=(const Mp3MusicSource&) = delete;

    uint16_t channels() const override { return channels_; }
    uint32_t frequency() const override { return frequency_; }
    size_t read(int16_t* samples, size_t frames) override;
    void restart() override { seek(0); }
    bool seek(uint64_t frame) override;

private:
    struct Decoder;
    explicit Mp3MusicSource(std::span<const uint8_t> data);

    std::unique_ptr<Decoder> decoder_;
    uint16_t channels_ = 0;
    uint32_t frequency_ = 0;
};

} // namespace platform
