#pragma once

#include "platform/music/MusicSource.h"

#include <memory>
#include <span>
#include <string>

struct openmpt_module;

namespace platform {

// A tracker module (MOD, XM, S3M, IT and the other formats the module player
// knows), rendered at 44100 Hz stereo. A pass ends where the song loops.
class ModuleMusicSource : public MusicSource
{
public:
    static constexpr uint32_t kFrequency = 44100;

    // Null with `error` set when the data is no module the player knows. The
    // module is copied: `data` may go once this returns.
    static std::unique_ptr<ModuleMusicSource> open(std::span<const uint8_t> data, std::string& error);
    ~ModuleMusicSource() override;
    ModuleMusicSource(const ModuleMusicSource&) = delete;
    ModuleMusicSource& operator=(const ModuleMusicSource&) = delete;

    uint16_t channels() const override { return 2; }
    uint32_t frequency() const override { return kFrequency; }
    size_t read(int16_t* samples, size_t frames) override;
    void restart() override;
    void next_pass() override;
    // Moves to the time of `frame` from the start of the song.
    bool seek(uint64_t frame) override;
    // Moves to a row of an entry of the order list.
    bool seek_order(int order, int row);

private:
    explicit ModuleMusicSource(openmpt_module* module);

    openmpt_module* module_;
    bool pass_ended_ = false;
};

} // namespace platform
