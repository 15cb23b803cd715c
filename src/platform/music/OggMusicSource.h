#pragma once

#include "platform/music/DecodedMusicSource.h"

#include <memory>
#include <span>
#include <string>

namespace platform {

// An Ogg Vorbis file in memory, decoded as it plays by the integer decoder.
class OggMusicSource : public DecodedMusicSource
{
public:
    // Null with `error` set when the data is not a Vorbis stream of one or two
    // channels. `data` must outlive the source.
    static std::unique_ptr<OggMusicSource> open(std::span<const uint8_t> data, std::string& error);
    ~OggMusicSource() override;

    size_t read(int16_t* samples, size_t frames) override;
    bool seek(uint64_t frame) override;

private:
    struct Decoder;
    explicit OggMusicSource(std::span<const uint8_t> data);

    std::unique_ptr<Decoder> decoder_;
};

} // namespace platform
