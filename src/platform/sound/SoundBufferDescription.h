#pragma once

#include "platform/sound/WaveFormat.h"

#include <cstdint>

namespace platform {

// What SoundDevice::create_buffer makes: DSBCAPS_* flags, the size of the
// sample memory in bytes and its format. The primary buffer
// (DSBCAPS_PRIMARYBUFFER) takes neither a size nor a format.
struct SoundBufferDescription
{
    uint32_t flags = 0;
    uint32_t bytes = 0;
    const WaveFormat* format = nullptr;
};

} // namespace platform
