#pragma once

#include "platform/display/AdapterIdentifier.h"
#include "platform/display/DisplayResults.h"
#include "platform/display/PixelFormat.h"

#include <cstdint>
#include <optional>

namespace platform {

// The display hardware the display objects stand on. A display object copies
// these figures when it is created; tests change them first to meet the
// machines the game must cope with (a 24-bit desktop, odd monitor rates,
// refusals).
struct DisplayMachine
{
    // Desktop size in pixels; 0 means the real desktop's, as the video system reports it.
    int desktop_width = 0;
    int desktop_height = 0;
    PixelFormat desktop_format = PixelFormat::x8r8g8b8();
    // Layout of the 16-bit full-screen modes.
    PixelFormat sixteen_bit_format = PixelFormat::r5g6b5();
    // Hertz; unset means the real desktop's rate (60 when it is not known).
    std::optional<uint32_t> monitor_frequency;
    ResultCode monitor_frequency_result = DD_OK;
    uint32_t video_memory_bytes = 64u << 20;
    ResultCode video_memory_result = DD_OK;
    AdapterIdentifier adapter = default_adapter();
    // What creating a display object, asking for exclusive full-screen access
    // and setting a display mode answer (DD_OK: they work).
    ResultCode creation_result = DD_OK;
    ResultCode exclusive_result = DD_OK;
    ResultCode display_mode_result = DD_OK;

    static AdapterIdentifier default_adapter();
};

// The process-wide machine; reset it with `display_machine() = {}`.
DisplayMachine& display_machine();

} // namespace platform
