/*
 * Keeps one program-wide level in an atomic that starts at full and is clamped on each store, so
 * readers never see more than the maximum.
 */
#include "platform/sound/WaveOutVolume.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

std::atomic<uint32_t>& level()
{
    static std::atomic<uint32_t> value{kWaveOutVolumeMax};
    return value;
}

} // namespace

uint32_t wave_out_volume()
{
    return level().load(std::memory_order_relaxed);
}

void set_wave_out_volume(uint32_t value)
{
    level().store(std::min(value, kWaveOutVolumeMax), std::memory_order_relaxed);
}

} // namespace platform
