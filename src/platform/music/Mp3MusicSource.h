#pragma once

#include "platform/music/DecodedMusicSource.h"

#include <memory>
#include <span>
#include <string>

namespace platform {

// An MPEG audio (MP3) file in memory, decoded as it plays.
class Mp3MusicSource : public DecodedMusicSource
{
public:
    // Null with `error` set when no MPEG audio frames are found. `data` must
    // outlive the source.
    static std::unique_ptr<Mp3MusicSource> open(std::span<const uint8_t> data, std::string& error);
    ~Mp3MusicSource() override;

    size_t read(int16_t* samples, size_t frames) override;
    bool seek(uint64_t frame) override;

private:
    struct Decoder;
    explicit Mp3MusicSource(std::span<const uint8_t> data);

    std::unique_ptr<Decoder> decoder_;
};

} // namespace platform
