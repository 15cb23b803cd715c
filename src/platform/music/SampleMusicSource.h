#pragma once

#include "platform/music/MusicSource.h"

#include <memory>

namespace platform {

namespace fmod {
struct Sample;
}

// A sample of "fmod.dll" as a music source: a pass runs to the sample's end
// while not looping; while looping it runs to the loop's last frame and the
// next pass starts at the loop's first.
class SampleMusicSource : public MusicSource
{
public:
    explicit SampleMusicSource(std::shared_ptr<const fmod::Sample> sample);

    uint16_t channels() const override;
    uint32_t frequency() const override;
    size_t read(int16_t* samples, size_t frames) override;
    void restart() override { next_frame_ = 0; }
    void next_pass() override;
    bool seek(uint64_t frame) override;
    void set_looping(bool looping) override { looping_ = looping; }

private:
    std::shared_ptr<const fmod::Sample> sample_;
    uint64_t next_frame_ = 0;
    bool looping_ = false;
};

} // namespace platform
