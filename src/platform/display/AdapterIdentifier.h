#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Who the display adapter and its driver are.
struct AdapterIdentifier
{
    std::string driver;                     // driver file name
    std::string description;                // the adapter's marketing name
    std::array<uint8_t, 16> device_identifier{};  // adapter and driver identity (a GUID)
};

} // namespace platform
