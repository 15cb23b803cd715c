#pragma once

#include "platform/music/MusicSource.h"

#include <cstdint>

namespace platform {

// A compressed file in memory decoded as it plays: the format's source keeps
// its decoder and fills in the channel count and rate once the decoder has
// read them from the data.
class DecodedMusicSource : public MusicSource
{
public:
    DecodedMusicSource(const DecodedMusicSource&) = delete;
    DecodedMusicSource& operator=(const DecodedMusicSource&) = delete;

    uint16_t channels() const override { return channels_; }
    uint32_t frequency() const override { return frequency_; }
    void restart() override { seek(0); }

protected:
    DecodedMusicSource() = default;

    void set_format(uint16_t channels, uint32_t frequency)
    {
        channels_ = channels;
        frequency_ = frequency;
    }

private:
    uint16_t channels_ = 0;
    uint32_t frequency_ = 0;
};

} // namespace platform
