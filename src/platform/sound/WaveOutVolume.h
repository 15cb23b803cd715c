#pragma once

#include <cstdint>

namespace platform {

// The system mixer's wave-output volume: one level, 0 (silent) to
// kWaveOutVolumeMax (full), for everything the program's audio output
// plays. Readable from any thread; full until set.
constexpr uint32_t kWaveOutVolumeMax = 65535;

uint32_t wave_out_volume();
// Values above kWaveOutVolumeMax are taken as kWaveOutVolumeMax.
void set_wave_out_volume(uint32_t level);

} // namespace platform
